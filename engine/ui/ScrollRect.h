#pragma once

#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A scroll view: drags and wheel turns over it move its content inside its viewport (its own
// rectangle unless set; clipped by a RectMask there, added when it wakes if missing). Its
// state is the content's local position: reading or writing that is reading or setting the
// scroll. Moves by the user keep the content covering the viewport (a content shorter than the
// viewport sits at its top, narrower at its left). Disabling the component switches scrolling
// off; a press in it then stays with the buttons inside.
class ScrollRect : public Cloneable<ScrollRect> {
public:
    [[nodiscard]] RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    [[nodiscard]] bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    [[nodiscard]] bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    // Canvas units per wheel notch.
    [[nodiscard]] float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

    // 1 at the top, 0 at the bottom; 1 when nothing can scroll.
    [[nodiscard]] float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    [[nodiscard]] bool CanScroll() const { return ActiveAndEnabled() && content_; }
    // Input routing: a drag by this many engine screen pixels, a wheel turn (notches; positive
    // turns away and shows what is above).
    void Drag(Vector2 from, Vector2 to);
    void Wheel(float notchesX, float notchesY);

    void RemapReferences(const CopyMap& map) override;

protected:
    void Wake() override;

private:
    // Content bounds minus viewport bounds, in the viewport's local units.
    struct Overflow {
        engine::Rect content;
        engine::Rect view;
    };
    [[nodiscard]] Overflow Measure() const;
    // Moves the content by a delta in the viewport's local units, then keeps it covering.
    void MoveBy(Vector2 viewportDelta);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float sensitivity_ = 40.0f;
};

}  // namespace engine::ui
