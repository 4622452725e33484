/*
 * Measures UI objects and writes the rectangles of stacked children and fitted objects. A rebuild
 * first collects the enabled groups and fitters of a subtree, deepest first, then runs that list
 * twice. Groups and fitters ask the two preferred-size functions for sizes, and these call back
 * into groups, so measuring recurses down the tree while placing works upwards. The rebuild of all
 * canvases keeps its lists in the runtime and collects again only when the scene structure or
 * sorting layer version differs.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

using platform::TextAlignment;

// Looks only at the child's own active flag, not its ancestors', so a group under an inactive
// parent can still be measured.
bool TakesPart(const GameObject& child) {
    if (!child.ActiveSelf() || child.GetComponent<RectTransform>() == nullptr) {
        return false;
    }
    const auto* element = child.GetComponent<LayoutElement>();
    return element == nullptr || !element->IgnoreLayout();
}

// Measuring and arranging both go through this filter, so the space a group asks for counts the
// same children that it places.
template <class Visit>
void ForEachLaidOut(const GameObject& parent, Visit visit) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject* child = parent.Child(i);
        if (TakesPart(*child)) {
            visit(*child->GetComponent<RectTransform>());
        }
    }
}

// Share of the free width that goes left of a child. With 200 inside and a child 120 wide, the 80
// left over gives an offset of 0, 40 or 80. Upper, middle and lower variants give the same result,
// as stacking starts at the top regardless.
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
    // A wish of 0 is honoured; only a negative one falls through to the group, the label and then
    // the current size.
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
    // With 200 inside, a preferred 260 is cut to 200 and a preferred 120 stays 120; force expand
    // gives 200 to both.
    return forceExpandWidth_ ? inner : std::min(inner, PreferredWidthOf(child));
}

float VerticalLayoutGroup::PreferredHeight() const {
    float height = padding_.top + padding_.bottom;
    int count = 0;
    ForEachLaidOut(Owner(), [&](const RectTransform& child) {
        height += ChildHeight(child);
        ++count;
    });
    // Three children of 30, spacing 5 and padding 10 above and below give 20 + 90 + 10 = 120. The
    // clamp keeps an empty group from subtracting one spacing.
    return height + spacing_ * static_cast<float>(std::max(0, count - 1));
}

// Ignores force expand and the group's current width, so the answer is what the children ask for,
// not what they were given.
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
    // Padding wider than the rectangle leaves an inner width of 0 rather than a negative one.
    const float inner = std::max(0.0f, own->Size().x - padding_.left - padding_.right);
    const float column = Column(alignment_);
    float top = padding_.top;
    ForEachLaidOut(Owner(), [&](RectTransform& child) {
        const float width = ChildWidth(child, inner);
        // Measured before the new width is written below, so a wrapped label answers for its
        // previous width here; the second pass corrects that.
        const float height = ChildHeight(child);
        const float left = padding_.left + (inner - width) * column;
        const Vector2 pivot = child.Pivot();
        const Vector2 corner{0.0f, 1.0f};
        // The position is that of the pivot, measured from the parent's top-left corner with y
        // pointing up. At top 10 and height 40, a pivot y of 0.5 gives -30 and a pivot y of 1
        // gives -10.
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
    // Width goes first because a wrapped label's preferred height depends on the width it has just
    // been given.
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

// One object's part in a layout pass: its group arranges the children, then its fitter sizes it.
struct LayoutStep {
    // Neither pointer owns its component, and either may be null, but a collected step has at
    // least one set.
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Children are collected before the object itself, so inner sizes are settled when the outer group
// reads them. An inactive child drops its whole subtree, while the starting object's own active
// flag is not tested.
void CollectSteps(GameObject& object, std::vector<LayoutStep>& steps) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            CollectSteps(*child, steps);
        }
    }
    LayoutStep step;
    if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        step.group = group;
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
        step.fitter = fitter;
    }
    if (step.group != nullptr || step.fitter != nullptr) {
        steps.push_back(step);
    }
}

void RunTwice(const std::vector<LayoutStep>& steps) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const LayoutStep& step : steps) {
            if (step.group != nullptr) {
                step.group->Arrange();
            }
            if (step.fitter != nullptr) {
                step.fitter->Fit();
            }
        }
    }
}

// Every canvas's steps, canvas by canvas in drawing order, as of one structure version: most
// canvases hold no layout at all, and finding that out walked every UI object twice a frame.
struct RememberedLayouts {
    std::uint64_t structure = 0;
    std::uint64_t layers = 0;
    // False until the first collection, so that one happens even if both version numbers are 0.
    bool valid = false;
    std::vector<std::vector<LayoutStep>> canvases;
};

}  // namespace

// Collects afresh and leaves the remembered lists alone, so it sees children added a moment ago.
void RebuildLayout(GameObject& root) {
    std::vector<LayoutStep> steps;
    CollectSteps(root, steps);
    RunTwice(steps);
}

void RebuildAllLayouts(Runtime& runtime) {
    const CanvasOrder order = CanvasOrder::Collect(runtime);
    auto& remembered = runtime.Get<RememberedLayouts>();
    const std::uint64_t structure = runtime.Scenes().StructureVersion();
    const std::uint64_t layers = runtime.Get<SortingLayers>().Version();
    // The steps hold bare pointers and reflect the active and enabled flags at collection time, so
    // they are only as current as these two versions.
    if (!remembered.valid || remembered.structure != structure || remembered.layers != layers) {
        remembered = {structure, layers, true, {}};
        for (const auto* group : {&order.inWorld, &order.overlay}) {
            for (const OrderedCanvas& entry : *group) {
                CollectSteps(entry.canvas->Owner(), remembered.canvases.emplace_back());
            }
        }
    }
    for (const std::vector<LayoutStep>& steps : remembered.canvases) {
        RunTwice(steps);
    }
}

}  // namespace engine::ui
