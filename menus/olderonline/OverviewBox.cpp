/*
 * Clips list boxes against the header's bottom edge and tells taps from scrolls by comparing world
 * positions. Each frame Update reads the box's height once, clips with it, and drops a remembered
 * press if the box has moved vertically. Pressed and Released share mouseDownPos with Update, and
 * a zero value there means no press is held.
 */
#include "menus/olderonline/OverviewBox.h"

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/ui/Label.h"

namespace {

// Compared with squared lengths, so it stands for a distance of 0.00001 world units and no square
// root is needed.
constexpr float stillSquared = 1e-10f;

float SquaredLength(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

engine::Vector2 WorldXY(const engine::GameObject& object) {
    const engine::Vector3 position = object.Transform().Position();
    return {position.x, position.y};
}

// The picture's world width and height.
engine::Vector2 WorldSizeOf(const engine::SpriteRenderer& picture) {
    // A renderer without a sprite counts as zero-sized, so a header without one clips at its own
    // centre.
    const engine::Sprite* sprite = picture.GetSprite();
    if (sprite == nullptr) {
        return {};
    }
    const engine::Vector3 scale = picture.Owner().Transform().LossyScale();
    return {sprite->WorldSize().x * scale.x, sprite->WorldSize().y * scale.y};
}

void SetVisible(engine::GameObject& object, bool shown) {
    if (auto* picture = object.GetComponent<engine::SpriteRenderer>()) {
        picture->SetEnabled(shown);
    }
    if (auto* label = object.GetComponent<engine::ui::Label>()) {
        label->SetEnabled(shown);
    }
}

}  // namespace

void OverviewBox::Pressed() {
    mouseDownPos = WorldXY(Owner());
}

void OverviewBox::Released() {
    const engine::Vector2 now = WorldXY(Owner());
    const engine::Vector2 moved{now.x - mouseDownPos.x, now.y - mouseDownPos.y};
    if (SquaredLength(moved) < stillSquared) {
        OnTap();
    } else {
        mouseDownPos = {};
    }
}

// Every box runs this each frame while the list scrolls, so its world place is found once.
void OverviewBox::Update() {
    const float y = Owner().Transform().Position().y;
    ClipAt(y);
    // The length test skips the reset when no press is held.
    if (y != mouseDownPos.y && SquaredLength(mouseDownPos) >= stillSquared) {
        mouseDownPos = {};
    }
}

// Only a change reaches the pictures and texts: nothing else switches a box's parts.
void OverviewBox::SetShown(bool shown) {
    // shown_ starts empty, which equals neither true nor false, so the first call always goes
    // through.
    if (shown_ == shown) {
        return;
    }
    shown_ = shown;
    SetVisible(Owner(), shown);
    engine::GameObject* container = Owner().Parent();
    if (container == nullptr) {
        return;
    }
    // Child 0 is the box itself, already switched above.
    for (std::size_t k = 1; k < container->ChildCount(); ++k) {
        SetVisible(*container->Child(k), shown);
    }
}

void OverviewBox::Clip() {
    ClipAt(Owner().Transform().Position().y);
}

void OverviewBox::ClipAt(float y) {
    const engine::SpriteRenderer* top = header.Get();
    const auto* picture = Owner().GetComponent<engine::SpriteRenderer>();
    auto* hitBox = Owner().GetComponent<engine::HitBox>();
    if (top == nullptr || picture == nullptr || hitBox == nullptr) {
        return;
    }
    const float edge = top->Owner().Transform().Position().y - WorldSizeOf(*top).y / 2.0f;
    const engine::Vector2 size = WorldSizeOf(*picture);
    const float h = size.y;
    const float w = size.x;
    const engine::Vector3 scale = Owner().Transform().LocalScale();
    // The scale is a divisor below.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    if (y + h / 2.0f <= edge) {
        SetShown(true);
        hitBox->SetSize({w / scale.x, h / scale.y});
        hitBox->SetOffset({0.0f, 0.0f});
        // For other boxes the enabled state is left alone here, so a hit box switched off
        // elsewhere stays off.
        if (HitBoxFollowsVisibility()) {
            hitBox->SetEnabled(true);
        }
        return;
    }
    const float visible = (edge - (y - h / 2.0f)) / scale.y;
    if (visible < 0.0f) {
        hitBox->SetEnabled(false);
        SetShown(false);
        return;
    }
    SetShown(true);
    hitBox->SetEnabled(true);
    hitBox->SetSize({w / scale.x, visible});
    // Moves the shortened hit box down so its bottom stays on the box's bottom. With scale 1, edge
    // 3, y 2.5 and h 2, visible is 3 - 1.5 = 1.5 and the offset 0.75 - 1 = -0.25, so it spans 1.5
    // to 3.
    hitBox->SetOffset({hitBox->Offset().x, visible / 2.0f - h / (2.0f * scale.y)});
}
