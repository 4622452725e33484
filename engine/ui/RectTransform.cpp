/*
 * Works out a UI rectangle from its anchors, pivot and size delta, and places the object's
 * transform to match. LocalRect asks ParentSize, which asks the parent's LocalRect, and so on up
 * until an object has no parent rectangle. The anchored position is the transform's local position
 * minus AnchorReference. That reference shifts when anchors, a pivot or a parent's size change, so
 * such setters save the affected anchored positions first and write them back afterwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace engine::ui {

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = Owner().Parent();
    return parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent == nullptr ? Vector2{} : parent->Size();
}

engine::Rect RectTransform::LocalRect() const {
    const Vector2 parent = ParentSize();
    // The anchors' span of the parent plus the delta: a parent 800 wide, anchors 0.25 and 0.75 and
    // a delta of 20 give 400 + 20 = 420, and a pivot of 0.5 puts x at -210. Without a parent
    // rectangle the size is the delta alone.
    const float width = parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float height = parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

// Where the pivot sits, in the parent's space, when the anchored position is zero.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return {};
    }
    // For a parent area from -400 to 400, equal anchors of 1 give 400 whatever the pivot; anchors
    // 0.25 and 0.75 span -200 to 200, where a pivot of 0.5 gives 0.
    const engine::Rect area = parent->LocalRect();
    const float minX = area.x + area.width * anchorMin_.x;
    const float maxX = area.x + area.width * anchorMax_.x;
    const float minY = area.y + area.height * anchorMin_.y;
    const float maxY = area.y + area.height * anchorMax_.y;
    return {minX + (maxX - minX) * pivot_.x, minY + (maxY - minY) * pivot_.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    return Owner().Transform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3 local = Owner().Transform().LocalPosition();
    const Vector2 at = AnchorReference() + position;
    Owner().Transform().SetLocalPosition({at.x, at.y, local.z});
}

void RectTransform::SaveDescendants(std::vector<Saved>& saved) const {
    const GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        // A child without a RectTransform ends the descent: objects right below it find no parent
        // rectangle, so nothing there depends on this one.
        if (auto* child = owner.Child(i)->GetComponent<RectTransform>()) {
            saved.push_back({child, child->AnchoredPosition()});
            child->SaveDescendants(saved);
        }
    }
}

void RectTransform::Restore(const std::vector<Saved>& saved) {
    for (const Saved& entry : saved) {
        entry.rect->SetAnchoredPosition(entry.anchoredPosition);
    }
}

template <class Change>
void RectTransform::Relayout(Change change) {
    // Positions must be read before change() runs; read afterwards, they would be measured from
    // the new reference and the old ones would be lost.
    const Vector2 position = AnchoredPosition();
    std::vector<Saved> saved;
    SaveDescendants(saved);
    change();
    SetAnchoredPosition(position);
    Restore(saved);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Relayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Relayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    Relayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Relayout([&] { sizeDelta_ = size; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentSize();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // LocalRect solved for the delta: with a parent 800 wide and anchors 0.25 and 0.75, a size
        // of 500 needs 500 - 400 = 100.
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Relayout would put the old anchored position back, so the steps are spelled out here. The
    // new position is applied after the anchors and pivot because it is measured from them.
    std::vector<Saved> saved;
    SaveDescendants(saved);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    SetAnchoredPosition(anchoredPosition);
    Restore(saved);
}

Vector2 RectTransform::DrawnSize() const {
    const Vector2 size = Size();
    const Vector3 scale = Owner().Transform().LossyScale();
    return {size.x * scale.x, size.y * scale.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const engine::Rect area = LocalRect();
    const Transform& transform = Owner().Transform();
    return {transform.TransformPoint({area.x, area.y, 0.0f}),
            transform.TransformPoint({area.x, area.y + area.height, 0.0f}),
            transform.TransformPoint({area.x + area.width, area.y + area.height, 0.0f}),
            transform.TransformPoint({area.x + area.width, area.y, 0.0f})};
}

Vector3 RectTransform::WorldCenter() const {
    const engine::Rect area = LocalRect();
    return Owner().Transform().TransformPoint(
        {area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
}

}  // namespace engine::ui
