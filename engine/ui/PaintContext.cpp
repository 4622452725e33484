/*
 * Maps rectangles to window space and keeps the clip areas of nested elements. Clip changes are
 * appended to the same draw list as the painting, so their place among the commands decides what
 * they affect. Each push therefore needs its pop after the clipped content has been painted.
 */
#include "engine/ui/PaintContext.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

platform::Rect Intersect(platform::Rect a, platform::Rect b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Areas that do not meet give a zero size: spans 0 to 100 and 150 to 200 yield left 150, right
    // 100 and width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

std::array<platform::Point, 4> PaintContext::WindowCorners(const RectTransform& rect) const {
    return WindowCorners(rect, rect.LocalRect());
}

std::array<platform::Point, 4> PaintContext::WindowCorners(const RectTransform& rect,
                                                           const engine::Rect& local) const {
    const Transform& transform = rect.Owner().Transform();
    const auto at = [&](float x, float y) {
        return canvas_.ToWindow(transform.TransformPoint({x, y, 0.0f}));
    };
    // Lower-left, upper-left, upper-right, lower-right, the order QuadFromCorners relies on; local
    // y points up.
    return {at(local.x, local.y), at(local.x, local.y + local.height),
            at(local.x + local.width, local.y + local.height), at(local.x + local.width, local.y)};
}

WindowQuad PaintContext::QuadOf(const RectTransform& rect) const {
    return QuadFromCorners(WindowCorners(rect));
}

void PaintContext::PushClip(platform::Rect area) {
    // Stored areas are already intersected with those below them, so comparing with the top one is
    // enough.
    if (!clips_.empty()) {
        area = Intersect(clips_.back(), area);
    } else if (baseClip_) {
        area = Intersect(*baseClip_, area);
    }
    clips_.push_back(area);
    list_.commands.emplace_back(platform::ClipCommand{area, true});
}

void PaintContext::PopClip() {
    if (clips_.empty()) {
        return;
    }
    clips_.pop_back();
    if (clips_.empty()) {
        // Popping the last area brings back the base clip if there is one; clipping is switched
        // off only without it.
        list_.commands.emplace_back(baseClip_ ? platform::ClipCommand{*baseClip_, true}
                                              : platform::ClipCommand{{}, false});
    } else {
        list_.commands.emplace_back(platform::ClipCommand{clips_.back(), true});
    }
}

void PaintContext::PaintBackdrop(platform::DrawCommand command) {
    AppendBackdrop(list_, std::move(command), canvas_.GetRuntime().Screen(),
                   clips_.empty() ? baseClip_ : std::optional<platform::Rect>(clips_.back()));
}

}  // namespace engine::ui
