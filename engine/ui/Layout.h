#pragma once

#include "engine/Component.h"
#include "platform/video/TextStyle.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// Per-child layout wishes: a preferred size (negative: none) and leaving the layout altogether.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    [[nodiscard]] float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float width) { preferredWidth_ = width; }
    [[nodiscard]] float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float height) { preferredHeight_ = height; }
    [[nodiscard]] bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

private:
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    bool ignoreLayout_ = false;
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Stacks the active children (with rectangles, not ignoring layout) from the top down, in child
// order, `spacing` apart inside the padding. Each child is anchored to the top-left; its width is
// the inner width (control width + force expand), its preferred width (control width) or its own;
// its height its preferred height (control height) or its own. Children narrower than the inner
// width sit left, centred or right by the alignment's column.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup> {
public:
    [[nodiscard]] Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    [[nodiscard]] float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    [[nodiscard]] platform::TextAlignment ChildAlignment() const { return alignment_; }
    void SetChildAlignment(platform::TextAlignment alignment) { alignment_ = alignment; }
    [[nodiscard]] bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool control) { controlWidth_ = control; }
    [[nodiscard]] bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool control) { controlHeight_ = control; }
    [[nodiscard]] bool ChildForceExpandWidth() const { return forceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand) { forceExpandWidth_ = expand; }

    // Padding plus the children's heights plus the spacing between them.
    [[nodiscard]] float PreferredHeight() const;
    [[nodiscard]] float PreferredWidth() const;
    void Arrange();

private:
    [[nodiscard]] float ChildHeight(const RectTransform& child) const;
    [[nodiscard]] float ChildWidth(const RectTransform& child, float inner) const;

    Padding padding_;
    float spacing_ = 0.0f;
    platform::TextAlignment alignment_ = platform::TextAlignment::UpperLeft;
    bool controlWidth_ = true;
    bool controlHeight_ = false;
    bool forceExpandWidth_ = true;
};

// Sizes its own rectangle to its preferred size (its layout group's, else its label's) along the
// axes set to PreferredSize: scroll content grows with the template copies stacked in it.
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    [[nodiscard]] FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
    [[nodiscard]] FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) { vertical_ = mode; }

    void Fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

// Preferred sizes of any UI object: a layout element's wish, else its layout group's, else its
// label's, else its rectangle's own size.
[[nodiscard]] float PreferredHeightOf(const RectTransform& rect);
[[nodiscard]] float PreferredWidthOf(const RectTransform& rect);

// Runs the layout groups and fitters of a subtree, children before parents (twice, so widths
// set by a parent reach the heights of wrapped labels below it). The frame runs it over every
// canvas before hit-testing and drawing; code that reads positions right after filling a list
// calls it on the list.
void RebuildLayout(GameObject& root);
// RebuildLayout over every active root canvas.
void RebuildAllLayouts(Runtime& runtime);

}  // namespace engine::ui
