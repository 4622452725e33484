#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

Rect SpriteRenderer::Bounds() const {
    const Transform& transform = Owner().Transform();
    const Vector3 position = transform.Position();
    if (sprite_ == nullptr) {
        return {position.x, position.y, 0.0f, 0.0f};
    }
    const Vector3 scale = transform.LossyScale();
    const Vector2 size = sprite_->WorldSize();
    const float width = size.x * std::fabs(scale.x);
    const float height = size.y * std::fabs(scale.y);
    return {position.x - width * sprite_->pivot.x, position.y - height * sprite_->pivot.y, width,
            height};
}

}  // namespace engine
