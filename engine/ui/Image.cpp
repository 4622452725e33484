/*
 * Works out which part of its rectangle an image covers and appends one command for it, a sprite
 * or a plain fill, either directly or through the context's backdrop path.
 */
#include "engine/ui/Image.h"

#include <utility>

#include "engine/ui/PaintContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

engine::Rect Image::DrawnArea() const {
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return {};
    }
    engine::Rect area = rect->LocalRect();
    // Without a sprite, or with a side of zero or less, there are no proportions to keep and the
    // divisions below would fail, so the whole rectangle is used.
    if (!preserveAspect_ || sprite_ == nullptr || sprite_->rect.width <= 0 ||
        sprite_->rect.height <= 0 || area.width <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    const float spriteAspect =
        static_cast<float>(sprite_->rect.width) / static_cast<float>(sprite_->rect.height);
    // A square sprite in a 200 by 100 area: 2 is greater than 1, so the width becomes 100 and x
    // moves by 50. In a 100 by 200 area the height is cut instead.
    if (area.width / area.height > spriteAspect) {
        const float width = area.height * spriteAspect;
        area.x += (area.width - width) * 0.5f;
        area.width = width;
    } else {
        const float height = area.width / spriteAspect;
        area.y += (area.height - height) * 0.5f;
        area.height = height;
    }
    return area;
}

void Image::Paint(PaintContext& context, float groupAlpha) {
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const Color colour = DrawnColor(groupAlpha);
    if (colour.a <= 0.0f) {
        return;
    }
    const auto corners = context.WindowCorners(*rect, DrawnArea());
    platform::DrawCommand command =
        sprite_ == nullptr
            ? platform::DrawCommand(platform::FillCommand{Bounds(corners), colour})
            : platform::DrawCommand(SpriteOver(*sprite_, QuadFromCorners(corners), colour));
    if (backdrop_) {
        context.PaintBackdrop(std::move(command));
    } else {
        context.List().commands.push_back(std::move(command));
    }
}

}  // namespace engine::ui
