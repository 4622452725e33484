/*
 * Builds an axis-aligned world rectangle from the owner's current transform on each call; rotation
 * can move its centre but never tilts it.
 */
#include "engine/HitBox.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

Rect HitBox::WorldBox() const {
    const Transform& transform = Owner().Transform();
    const Vector3 centre = transform.TransformPoint(Vector3(offset_));
    const Vector3 scale = transform.LossyScale();
    // Mirroring makes the scale negative, and a negative width would contain no point.
    const float width = size_.x * std::fabs(scale.x);
    const float height = size_.y * std::fabs(scale.y);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

}  // namespace engine
