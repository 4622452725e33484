#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Rect.h"
#include "engine/ui/Quad.h"
#include "platform/video/DrawList.h"
#include "platform/video/TextMeasurer.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// What a UI element paints with: the frame's draw list, the canvas it sits in (for the way from
// its world space to the window) and the text measurer. The clip stack keeps scroll viewports'
// areas; nested areas intersect, all of them inside the base clip (the screen's column in a wider
// window), which the frame has already set.
class PaintContext {
public:
    PaintContext(platform::DrawList& list, const Canvas& canvas, platform::TextMeasurer& measurer,
                 std::optional<platform::Rect> baseClip = std::nullopt)
        : list_(list), canvas_(canvas), measurer_(measurer), baseClip_(baseClip) {}
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    [[nodiscard]] platform::DrawList& List() { return list_; }
    [[nodiscard]] const Canvas& GetCanvas() const { return canvas_; }
    [[nodiscard]] platform::TextMeasurer& Measurer() { return measurer_; }

    [[nodiscard]] std::array<platform::Point, 4> WindowCorners(const RectTransform& rect) const;
    // Corners of a part of the rectangle, given in its local units.
    [[nodiscard]] std::array<platform::Point, 4> WindowCorners(const RectTransform& rect,
                                                               const engine::Rect& local) const;
    [[nodiscard]] WindowQuad QuadOf(const RectTransform& rect) const;

    void PushClip(platform::Rect area);
    void PopClip();
    // A backdrop's command: unclipped and enlarged over the window's sides (see Backdrop.h).
    void PaintBackdrop(platform::DrawCommand command);

private:
    platform::DrawList& list_;
    const Canvas& canvas_;
    platform::TextMeasurer& measurer_;
    std::optional<platform::Rect> baseClip_;
    std::vector<platform::Rect> clips_;
};

}  // namespace engine::ui
