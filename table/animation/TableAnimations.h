#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/animation/AnimationSteps.h"

class Place_Controller;

namespace Marrowgate::Controllers::detail {

// What both animation controllers hold of the table and give their routines: the running table
// controller, the dealer coin, the table picture and information bars, the three places and the
// glide speed. Each controller adds its own rules, re-layout and routine names.
class TableAnimations : public engine::Component, public AnimationHost {
public:
    static constexpr int DefaultAnimationSpeed = 15;

    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;
    engine::Handle<engine::GameObject> dealerCoin;
    engine::Handle<engine::GameObject> background;
    engine::Handle<engine::GameObject> playerPlaceInformationBackground;
    engine::Handle<engine::GameObject> enemyPlaceInformationBackground;
    // Objects carrying a Place_Controller: 0 the player's hand, 1 the board, 2 the opponent's.
    PlaceObjects places;
    int animationSpeed = DefaultAnimationSpeed;

    // AnimationHost
    [[nodiscard]] engine::Component& HostComponent() override { return *this; }
    [[nodiscard]] int GlideSpeed() const override { return animationSpeed; }
    [[nodiscard]] Place_Controller* PlaceAt(std::size_t index) const override {
        return PlaceOn(places, index);
    }
    [[nodiscard]] Marrowgate::Abstract::IPlayerGameController* TableController() const override {
        return playerGameController.Get();
    }

protected:
    [[nodiscard]] HostHandle Self() { return HostHandle(this); }
};

}  // namespace Marrowgate::Controllers::detail
