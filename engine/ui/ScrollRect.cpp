/*
 * Scrolls by moving the content's transform, with all limits worked out in the viewport's local
 * space. Drag, Wheel and SetVerticalNormalizedPosition each turn their input into a delta in that
 * space and hand it to MoveBy, which measures both rectangles, corrects the delta and converts it
 * to the space of the content's parent. No scroll offset is stored, so each call starts from where
 * the content is now. Drag and Wheel do nothing unless CanScroll holds; setting the position from
 * code does not check it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    return Owner().GetComponent<RectTransform>();
}

void ScrollRect::Wake() {
    if (RectTransform* viewport = Viewport()) {
        if (viewport->Owner().GetComponent<RectMask>() == nullptr) {
            viewport->Owner().AddComponent<RectMask>();
        }
    }
}

ScrollRect::Overflow ScrollRect::Measure() const {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return {};
    }
    // The content may be scaled or turned relative to the viewport, so its four world corners are
    // brought into viewport space and boxed. The first corner seeds the bounds; starting from 0
    // would wrongly include the viewport's pivot.
    const Transform& view = viewport->Owner().Transform();
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    bool first = true;
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        minX = first ? local.x : std::min(minX, local.x);
        maxX = first ? local.x : std::max(maxX, local.x);
        minY = first ? local.y : std::min(minY, local.y);
        maxY = first ? local.y : std::max(maxY, local.y);
        first = false;
    }
    return {{minX, minY, maxX - minX, maxY - minY}, viewport->LocalRect()};
}

namespace {

// How far content [cMin, cMax] must move to cover view [vMin, vMax]; a short content aligns its
// `alignMax` end (the top) or its minimum end (the left).
float Correction(float cMin, float cMax, float vMin, float vMax, bool alignMax) {
    // With a view from -100 to 100, content from 0 to 50 aligned to the maximum moves by 50.
    // Content from -350 to 50 leaves a gap at the top and also moves by 50, while -50 to 350 moves
    // by -50. Content longer than the view can leave a gap at one end only.
    if (cMax - cMin <= vMax - vMin) {
        return alignMax ? vMax - cMax : vMin - cMin;
    }
    if (cMax < vMax) {
        return vMax - cMax;
    }
    if (cMin > vMin) {
        return vMin - cMin;
    }
    return 0.0f;
}

}  // namespace

void ScrollRect::MoveBy(Vector2 viewportDelta) {
    RectTransform* content = content_.Get();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    if (!horizontal_) {
        viewportDelta.x = 0.0f;
    }
    if (!vertical_) {
        viewportDelta.y = 0.0f;
    }
    // The correction is taken from where the content would land, then added to the delta, so the
    // transform is written once. A zero delta still pulls stray content back on the enabled axes.
    Overflow overflow = Measure();
    overflow.content.x += viewportDelta.x;
    overflow.content.y += viewportDelta.y;
    if (horizontal_) {
        viewportDelta.x += Correction(overflow.content.x, overflow.content.Max().x, overflow.view.x,
                                      overflow.view.Max().x, false);
    }
    if (vertical_) {
        viewportDelta.y += Correction(overflow.content.y, overflow.content.Max().y, overflow.view.y,
                                      overflow.view.Max().y, true);
    }
    const Transform& view = viewport->Owner().Transform();
    // Subtracting two converted points cancels the translation, leaving the delta turned and
    // scaled into the parent's space.
    const Vector3 worldFrom = view.TransformPoint({0.0f, 0.0f, 0.0f});
    const Vector3 worldTo = view.TransformPoint({viewportDelta.x, viewportDelta.y, 0.0f});
    Transform& moved = content->Owner().Transform();
    const Transform* parent = moved.Parent();
    const Vector3 from = parent == nullptr ? worldFrom : parent->InverseTransformPoint(worldFrom);
    const Vector3 to = parent == nullptr ? worldTo : parent->InverseTransformPoint(worldTo);
    moved.SetLocalPosition(moved.LocalPosition() + (to - from));
}

void ScrollRect::Drag(Vector2 from, Vector2 to) {
    const RectTransform* viewport = Viewport();
    const Canvas* canvas = Canvas::Of(Owner());
    if (!CanScroll() || viewport == nullptr || canvas == nullptr) {
        return;
    }
    const Transform& view = viewport->Owner().Transform();
    const Vector3 a = view.InverseTransformPoint(canvas->FromScreen(from));
    const Vector3 b = view.InverseTransformPoint(canvas->FromScreen(to));
    MoveBy({b.x - a.x, b.y - a.y});
}

void ScrollRect::Wheel(float notchesX, float notchesY) {
    if (!CanScroll()) {
        return;
    }
    // Turning the wheel away shows what is above: the content moves down.
    MoveBy({notchesX * sensitivity_, -notchesY * sensitivity_});
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Overflow overflow = Measure();
    const float range = overflow.content.height - overflow.view.height;
    if (range <= 0.0f) {
        return 1.0f;
    }
    // With a view 200 high from y = -100 and content 400 high, content at y = -300 gives 200 / 200
    // = 1 and at y = -100 gives 0. The clamp covers content that was moved past its limits through
    // its transform.
    return std::clamp((overflow.view.y - overflow.content.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const Overflow overflow = Measure();
    const float range = overflow.content.height - overflow.view.height;
    if (range <= 0.0f) {
        MoveBy({});
        return;
    }
    const float wantedY = overflow.view.y - std::clamp(position, 0.0f, 1.0f) * range;
    // MoveBy drops vertical movement while the axis is off, so it is switched on for this one call
    // and then restored.
    const bool vertical = vertical_;
    vertical_ = true;
    MoveBy({0.0f, wantedY - overflow.content.y});
    vertical_ = vertical;
}

void ScrollRect::RemapReferences(const CopyMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
}

}  // namespace engine::ui
