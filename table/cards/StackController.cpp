/*
 * Sizes and places the capture pile once at the start, then switches its picture and its touch
 * input together. ShowStackGlow is the one path here that changes the hit box, while ShowNormal
 * touches only the picture. A release goes to the table controller's StackClicked, and without a
 * controller it has no effect.
 */
#include "table/cards/StackController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "foundation/helpers/StaticValues.h"

namespace Brontix {

namespace {

bool DarkTheme() {
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    return values != nullptr && values->themeFlag;
}

}  // namespace

void StackController::Start() {
    engine::Runtime& runtime = GetRuntime();
    const engine::Screen& screen = runtime.Screen();
    const engine::Camera* camera = engine::Camera::Main(runtime);
    engine::Transform& transform = Owner().Transform();
    if (placesItself && camera != nullptr && screen.Height() > 0) {
        // Half the visible width in world units: an orthographic size of 5 on a screen 1000 wide
        // and 2000 high gives 10 / 2000 * 1000 * 0.5 = 2.5, and so a scale of about 0.417.
        const float halfWidth = camera->OrthographicSize() * 2.0F /
                                static_cast<float>(screen.Height()) *
                                static_cast<float>(screen.Width()) * 0.5F;
        transform.SetLocalScale({halfWidth / 6.0F, halfWidth / 6.0F, 0.0F});
        const float width = thisSprite ? thisSprite->Bounds().width : 0.0F;
        engine::Vector3 at = transform.Position();
        at.x = halfWidth - width * 0.5F;
        at.z = 0.0F;
        // A screen 1080 wide and 2400 high is more than twice as tall as wide and is not raised;
        // at 1080 by 1920 the whole quotient is 1 and the pile is raised.
        if (screen.Width() > 0 && screen.Height() / screen.Width() <= 1) {
            at.y += ShortScreenLift;
        }
        transform.SetPosition(at);
    }
    ShowNormal();
}

void StackController::ShowNormal() {
    if (engine::SpriteRenderer* renderer = thisSprite.Get()) {
        renderer->SetSprite(DarkTheme() ? stackDarkNormalSprite : stackNormalSprite);
    }
}

void StackController::ShowStackGlow(bool val) {
    if (val) {
        if (engine::SpriteRenderer* renderer = thisSprite.Get()) {
            renderer->SetSprite(DarkTheme() ? stackDarkGlowSprite : stackGlowSprite);
        }
    } else {
        ShowNormal();
    }
    SetHitBoxEnabled(val);
}

void StackController::SetHitBoxEnabled(bool enabled) {
    if (auto* box = Owner().GetComponent<engine::HitBox>()) {
        box->SetEnabled(enabled);
    }
}

void StackController::Released() {
    if (auto* controller = playerGameController.Get()) {
        controller->StackClicked();
    }
}

void StackController::SetSinglePlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

void StackController::SetMultiPlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

}  // namespace Brontix
