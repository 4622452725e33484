/*
 * Finds the rectangle and the final colour a graphic is painted with; the group alpha scales the
 * alpha channel alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

Color Graphic::DrawnColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha};
}

}  // namespace engine::ui
