#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "table/abstract/IPlayerGameController.h"

namespace Brontix {

// The capture pile: it sits at the right edge of the screen, glows while the selection makes a
// capture, and only then takes touches (its hit box is on exactly while it glows). Pictures are
// scene data, from the sprite library.
class StackController : public engine::Component {
public:
    // Raised on screens less than twice as tall as wide (world units).
    static constexpr float ShortScreenLift = 0.3F;

    const engine::Sprite* stackGlowSprite = nullptr;
    const engine::Sprite* stackDarkGlowSprite = nullptr;
    const engine::Sprite* stackNormalSprite = nullptr;
    const engine::Sprite* stackDarkNormalSprite = nullptr;
    engine::Handle<engine::SpriteRenderer> thisSprite;
    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;
    // Scene data: false where the table's driver places and sizes the pile (the older table).
    bool placesItself = true;

    void ShowStackGlow(bool val);
    // The normal picture of the current theme (the table driver's re-skin uses its own).
    void ShowNormal();

    void SetSinglePlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void SetMultiPlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);

protected:
    void Start() override;
    void Released() override;

private:
    void SetHitBoxEnabled(bool enabled);
};

}  // namespace Brontix
