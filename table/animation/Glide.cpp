/*
 * Supplies the arithmetic of a glide: the step fraction, the eased move, the final snap and the
 * arrival tests, with the caller keeping the time and the frame loop.
 */
#include "table/animation/Glide.h"

#include <algorithm>

namespace Marrowgate::Controllers {

// The upper bound stops a long frame from overshooting: 0.25 s at speed 10 and rate 1 gives 2.5,
// cut to 1, which lands on the target.
float GlideFactor(double deltaTime, int speed, float rate) {
    return static_cast<float>(
        std::clamp(deltaTime * static_cast<double>(speed) * static_cast<double>(rate), 0.0, 1.0));
}

void GlidePosition(engine::Transform& transform, engine::Vector2 target, float factor) {
    const engine::Vector3 p = transform.Position();
    transform.SetPosition({p.x + (target.x - p.x) * factor, p.y + (target.y - p.y) * factor, 0.0F});
}

void GlideScale(engine::Transform& transform, float target, float factor) {
    const engine::Vector3 s = transform.LocalScale();
    transform.SetLocalScale({s.x + (target - s.x) * factor, s.y + (target - s.y) * factor, 0.0F});
}

void PutAt(engine::Transform& transform, engine::Vector2 target) {
    transform.SetPosition({target.x, target.y, 0.0F});
}

void PutScale(engine::Transform& transform, float scale) {
    transform.SetLocalScale({scale, scale, 0.0F});
}

bool ArrivedByDistance(engine::Vector2 position, engine::Vector2 target) {
    return (position - target).Length() < 0.01F;
}

namespace {

// A target of 500 accepts values between 499.5 and 500.5. For -10 the value would have to be above
// -9.99 and below -10.01, which is impossible.
bool WithinRatio(float value, float target) {
    return 0.999F * target < value && value < 1.001F * target;
}

}  // namespace

bool ArrivedByRatio(engine::Vector2 position, engine::Vector2 target) {
    return WithinRatio(position.x, target.x) && WithinRatio(position.y, target.y);
}

}  // namespace Marrowgate::Controllers
