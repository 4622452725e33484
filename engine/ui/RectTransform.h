#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine::ui {

enum class Axis { Horizontal, Vertical };

// The rectangle of a UI object, laid out against its parent's rectangle the way canvases do:
// anchors (fractions of the parent's rectangle), a pivot (fraction of its own), an anchored
// position (pivot relative to the anchor point) and a size delta (size beyond the anchors' span).
//
// The object's transform stays the one truth for where it is: its local position is the pivot's
// position in the parent's space, so code that moves the transform moves the rectangle, and the
// anchored position is read back from it. Every read is computed on the spot, so a read right
// after any write (here, on a parent, or on the transform) reflects it. Writes that change this
// rectangle's size or anchors keep every descendant's anchored position, so children re-lay
// against the new size at once. Units are those of the canvas (canvas pixels).
class RectTransform : public Cloneable<RectTransform> {
public:
    [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
    [[nodiscard]] Vector2 Pivot() const { return pivot_; }
    [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta_; }
    [[nodiscard]] Vector2 AnchoredPosition() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    // Changes the size delta so the rectangle gets `size` along `axis` with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors, pivot, position and size in one go (children re-laid once).
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                   Vector2 sizeDelta);

    // In local units, relative to the pivot: (x, y) is the lower-left corner.
    [[nodiscard]] engine::Rect LocalRect() const;
    [[nodiscard]] Vector2 Size() const { return LocalRect().Size(); }
    // The rectangle's size in world units: rectangle × lossy scale.
    [[nodiscard]] Vector2 DrawnSize() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space (for an overlay canvas,
    // world space is engine screen pixels).
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;
    [[nodiscard]] Vector3 WorldCenter() const;

    // The nearest ancestor's rectangle transform (the parent object's only), or null.
    [[nodiscard]] RectTransform* ParentRect() const;

private:
    struct Saved {
        RectTransform* rect;
        Vector2 anchoredPosition;
    };

    [[nodiscard]] Vector2 ParentSize() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    void SaveDescendants(std::vector<Saved>& saved) const;
    static void Restore(const std::vector<Saved>& saved);
    template <class Change>
    void Relayout(Change change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
