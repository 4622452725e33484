/*
 * Reports changes of the sorting values and computes a sprite's world rectangle. The setters call
 * NoteDrawOrderChange only when the value differs, so repeated writes cost no notification.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace engine {

void SpriteRenderer::SetSortingLayer(std::string layer) {
    if (sortingLayer_ != layer) {
        sortingLayer_ = std::move(layer);
        NoteDrawOrderChange();
    }
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (sortingOrder_ != order) {
        sortingOrder_ = order;
        NoteDrawOrderChange();
    }
}

Rect SpriteRenderer::Bounds() const {
    const Transform& transform = Owner().Transform();
    const Vector3 position = transform.Position();
    if (sprite_ == nullptr) {
        return {position.x, position.y, 0.0f, 0.0f};
    }
    const Vector3 scale = transform.LossyScale();
    const Vector2 size = sprite_->WorldSize();
    // fabs keeps mirrored sprites positive in size: 200 pixels at 100 per unit and scale -1.5 is 3
    // wide.
    const float width = size.x * std::fabs(scale.x);
    const float height = size.y * std::fabs(scale.y);
    return {position.x - width * sprite_->pivot.x, position.y - height * sprite_->pivot.y, width,
            height};
}

}  // namespace engine
