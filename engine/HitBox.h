#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine {

// A 2D box that takes presses for its object (the object's components get Pressed/Released).
// Size and offset are in local units, scaled by the object's lossy scale; switching it off
// (SetEnabled(false)) stops new presses and drops the release of a press it took.
class HitBox : public Cloneable<HitBox> {
public:
    HitBox() = default;
    explicit HitBox(Vector2 size, Vector2 offset = {}) : size_(size), offset_(offset) {}

    [[nodiscard]] Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    [[nodiscard]] Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // World-space box.
    [[nodiscard]] Rect WorldBox() const;

private:
    Vector2 size_{1.0f, 1.0f};
    Vector2 offset_;
};

}  // namespace engine
