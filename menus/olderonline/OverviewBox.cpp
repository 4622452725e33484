#include "menus/olderonline/OverviewBox.h"

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/ui/Label.h"

namespace {

constexpr float stillSquared = 1e-10f;

float SquaredLength(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

engine::Vector2 WorldXY(const engine::GameObject& object) {
    const engine::Vector3 position = object.Transform().Position();
    return {position.x, position.y};
}

float WorldHeightOf(const engine::SpriteRenderer& picture) {
    const engine::Sprite* sprite = picture.GetSprite();
    return sprite == nullptr ? 0.0f
                             : sprite->WorldSize().y * picture.Owner().Transform().LossyScale().y;
}

float WorldWidthOf(const engine::SpriteRenderer& picture) {
    const engine::Sprite* sprite = picture.GetSprite();
    return sprite == nullptr ? 0.0f
                             : sprite->WorldSize().x * picture.Owner().Transform().LossyScale().x;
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

void OverviewBox::Update() {
    Clip();
    if (Owner().Transform().Position().y != mouseDownPos.y &&
        SquaredLength(mouseDownPos) >= stillSquared) {
        mouseDownPos = {};
    }
}

void OverviewBox::SetShown(bool shown) {
    SetVisible(Owner(), shown);
    engine::GameObject* container = Owner().Parent();
    if (container == nullptr) {
        return;
    }
    for (std::size_t k = 1; k < container->ChildCount(); ++k) {
        SetVisible(*container->Child(k), shown);
    }
}

void OverviewBox::Clip() {
    const engine::SpriteRenderer* top = header.Get();
    const auto* picture = Owner().GetComponent<engine::SpriteRenderer>();
    auto* hitBox = Owner().GetComponent<engine::HitBox>();
    if (top == nullptr || picture == nullptr || hitBox == nullptr) {
        return;
    }
    const float edge = top->Owner().Transform().Position().y - WorldHeightOf(*top) / 2.0f;
    const float y = Owner().Transform().Position().y;
    const float h = WorldHeightOf(*picture);
    const float w = WorldWidthOf(*picture);
    const engine::Vector3 scale = Owner().Transform().LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    if (y + h / 2.0f <= edge) {
        SetShown(true);
        hitBox->SetSize({w / scale.x, h / scale.y});
        hitBox->SetOffset({0.0f, 0.0f});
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
    hitBox->SetOffset({hitBox->Offset().x, visible / 2.0f - h / (2.0f * scale.y)});
}
