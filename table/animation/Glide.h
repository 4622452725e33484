#pragma once

#include "engine/Transform.h"
#include "engine/Vector.h"

namespace Marrowgate::Controllers {

// Frame-stepped glides: each frame a value goes a fraction k = clamp(dt × speed × rate, 0, 1)
// of its remaining way to the target, on the game clock (dt 0 at time scale 0: no progress).
// Depth is always written as 0.

[[nodiscard]] float GlideFactor(double deltaTime, int speed, float rate);
// World position (x, y) towards `target`.
void GlidePosition(engine::Transform& transform, engine::Vector2 target, float factor);
// Local scale (x, y) towards the uniform scale `target`.
void GlideScale(engine::Transform& transform, float target, float factor);
void PutAt(engine::Transform& transform, engine::Vector2 target);
void PutScale(engine::Transform& transform, float scale);

// The newer finish test: closer than 0.01 world units.
[[nodiscard]] bool ArrivedByDistance(engine::Vector2 position, engine::Vector2 target);
// The older finish test: on each axis strictly between 0.999 and 1.001 times the target, which
// holds only for positive targets (the older table has positive coordinates only).
[[nodiscard]] bool ArrivedByRatio(engine::Vector2 position, engine::Vector2 target);

}  // namespace Marrowgate::Controllers
