#pragma once

#include <array>

#include "engine/Vector.h"
#include "platform/video/DrawList.h"
#include "platform/video/Geometry.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

// A rectangle as the renderer takes it: an unrotated destination, turned by `angleDegrees`
// (clockwise on screen) about `pivot` (relative to the destination's top-left corner), mirrored
// when the corners run the other way round (a rotation about the vertical axis past a quarter
// turn, or a negative scale).
struct WindowQuad {
    platform::Rect destination;
    platform::Point pivot;
    float angleDegrees = 0.0f;
    bool flipX = false;
};

// From window-space corners in the order lower-left, upper-left, upper-right, lower-right (of
// the rectangle before it was transformed).
[[nodiscard]] WindowQuad QuadFromCorners(const std::array<platform::Point, 4>& corners);

// The renderer's command drawing `sprite` over `quad`; `mirrored` flips it once more (a sprite
// renderer's own flip).
[[nodiscard]] platform::SpriteCommand SpriteOver(const Sprite& sprite, const WindowQuad& quad,
                                                 platform::Colour tint, bool mirrored = false);

// Whether an engine-screen point lies inside the quadrilateral of these corners (any winding).
[[nodiscard]] bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point);

// The axis-aligned bounds of window-space corners.
[[nodiscard]] platform::Rect Bounds(const std::array<platform::Point, 4>& corners);

}  // namespace engine::ui
