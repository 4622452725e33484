#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fadable.h"

namespace engine::ui {

class PaintContext;
class RectTransform;

// Something a UI object shows (image, label). Drawn in hierarchy order within its canvas while
// enabled and active. A raycast target takes pointer hits for its object and its ancestors'
// buttons and scroll views; a blocking one also keeps presses from the 2D hit boxes beneath it
// (modal popups' veils and full-screen panels set it in scene data).
class Graphic : public Component, public Fadable {
public:
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }

    [[nodiscard]] bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    [[nodiscard]] bool BlocksWorldInput() const { return blocking_; }
    void SetBlocksWorldInput(bool blocking) { blocking_ = blocking; }

    // A button's pressed or disabled look, multiplied into the colour when drawn.
    [[nodiscard]] Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The rectangle on the same object; null when the object has none (then nothing draws).
    [[nodiscard]] RectTransform* Rect() const;
    // Colour × tint × the alpha of every enclosing group, as drawn.
    [[nodiscard]] Color DrawnColor(float groupAlpha) const;

    virtual void Paint(PaintContext& context, float groupAlpha) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
    bool blocking_ = false;
};

}  // namespace engine::ui
