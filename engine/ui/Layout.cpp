#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

using platform::TextAlignment;

bool TakesPart(const GameObject& child) {
    if (!child.ActiveSelf() || child.GetComponent<RectTransform>() == nullptr) {
        return false;
    }
    const auto* element = child.GetComponent<LayoutElement>();
    return element == nullptr || !element->IgnoreLayout();
}

template <class Visit>
void ForEachLaidOut(const GameObject& parent, Visit visit) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject* child = parent.Child(i);
        if (TakesPart(*child)) {
            visit(*child->GetComponent<RectTransform>());
        }
    }
}

float Column(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

float PreferredHeightOf(const RectTransform& rect) {
    const GameObject& object = rect.Owner();
    if (const auto* element = object.GetComponent<LayoutElement>();
        element != nullptr && element->PreferredHeight() >= 0.0f) {
        return element->PreferredHeight();
    }
    if (const auto* group = object.GetComponent<VerticalLayoutGroup>()) {
        return group->PreferredHeight();
    }
    if (const auto* label = object.GetComponent<Label>()) {
        return label->PreferredHeight();
    }
    return rect.Size().y;
}

float PreferredWidthOf(const RectTransform& rect) {
    const GameObject& object = rect.Owner();
    if (const auto* element = object.GetComponent<LayoutElement>();
        element != nullptr && element->PreferredWidth() >= 0.0f) {
        return element->PreferredWidth();
    }
    if (const auto* group = object.GetComponent<VerticalLayoutGroup>()) {
        return group->PreferredWidth();
    }
    if (const auto* label = object.GetComponent<Label>()) {
        return label->PreferredWidth();
    }
    return rect.Size().x;
}

float VerticalLayoutGroup::ChildHeight(const RectTransform& child) const {
    return controlHeight_ ? PreferredHeightOf(child) : child.Size().y;
}

float VerticalLayoutGroup::ChildWidth(const RectTransform& child, float inner) const {
    if (!controlWidth_) {
        return child.Size().x;
    }
    return forceExpandWidth_ ? inner : std::min(inner, PreferredWidthOf(child));
}

float VerticalLayoutGroup::PreferredHeight() const {
    float height = padding_.top + padding_.bottom;
    int count = 0;
    ForEachLaidOut(Owner(), [&](const RectTransform& child) {
        height += ChildHeight(child);
        ++count;
    });
    return height + spacing_ * static_cast<float>(std::max(0, count - 1));
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0.0f;
    ForEachLaidOut(Owner(), [&](const RectTransform& child) {
        widest = std::max(widest, controlWidth_ ? PreferredWidthOf(child) : child.Size().x);
    });
    return padding_.left + padding_.right + widest;
}

void VerticalLayoutGroup::Arrange() {
    const auto* own = Owner().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const float inner = std::max(0.0f, own->Size().x - padding_.left - padding_.right);
    const float column = Column(alignment_);
    float top = padding_.top;
    ForEachLaidOut(Owner(), [&](RectTransform& child) {
        const float width = ChildWidth(child, inner);
        const float height = ChildHeight(child);
        const float left = padding_.left + (inner - width) * column;
        const Vector2 pivot = child.Pivot();
        const Vector2 corner{0.0f, 1.0f};
        const Vector2 position{left + pivot.x * width, -(top + (1.0f - pivot.y) * height)};
        const Vector2 size{width, height};
        // Re-laying an unchanged child would still walk its subtree; the frame runs this often.
        if (child.AnchorMin() != corner || child.AnchorMax() != corner ||
            child.SizeDelta() != size || child.AnchoredPosition() != position) {
            child.SetLayout(corner, corner, pivot, position, size);
        }
        top += height + spacing_;
    });
}

void ContentSizeFitter::Fit() {
    auto* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    if (horizontal_ == FitMode::PreferredSize) {
        const float width = PreferredWidthOf(*rect);
        if (rect->Size().x != width) {
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
        }
    }
    if (vertical_ == FitMode::PreferredSize) {
        const float height = PreferredHeightOf(*rect);
        if (rect->Size().y != height) {
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, height);
        }
    }
}

namespace {

void RebuildOnce(GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            RebuildOnce(*child);
        }
    }
    if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        group->Arrange();
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
        fitter->Fit();
    }
}

}  // namespace

void RebuildLayout(GameObject& root) {
    RebuildOnce(root);
    RebuildOnce(root);
}

void RebuildAllLayouts(Runtime& runtime) {
    const CanvasOrder order = CanvasOrder::Collect(runtime);
    for (const auto* group : {&order.inWorld, &order.overlay}) {
        for (const OrderedCanvas& entry : *group) {
            RebuildLayout(entry.canvas->Owner());
        }
    }
}

}  // namespace engine::ui
