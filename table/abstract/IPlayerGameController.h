#pragma once

#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Marrowgate::Abstract {

// The card objects a table hands out, as weak handles (a card may be gone with its scene).
using CardObjects = std::vector<engine::Handle<engine::GameObject>>;

// The table controller that runs the match, as the cards, the capture pile, the lay-down tabs,
// the animation controllers and the game headers reach it. Implemented by the single-player and
// online tables of both generations; every call comes on the main thread.
class IPlayerGameController {
public:
    IPlayerGameController() = default;
    IPlayerGameController(const IPlayerGameController&) = delete;
    IPlayerGameController& operator=(const IPlayerGameController&) = delete;
    virtual ~IPlayerGameController() = default;

    // From the lay-down tab routine: false switches every card's hit box off; true switches them
    // all off and then on for the cards of place 0 and place 1 (never while a move is in flight:
    // see Marrowgate::Controllers::CardInput).
    virtual void EnableCards(bool val) = 0;
    // A card was pressed.
    virtual void SelectCard(engine::GameObject& card) = 0;
    // The card's lay-down tab was released.
    virtual void DirectCardClicked(engine::GameObject& card) = 0;
    // The dealer-coin show step ended.
    virtual void ShowDealerCoinFinished() = 0;
    // The dealer-coin move step ended.
    virtual void MoveDealerCoinFinished() = 0;
    // At the start of every re-layout.
    virtual void SetTurnArrow() = 0;
    // At the end of every re-layout and every lay-down animation: the turn engine.
    virtual void NextRound() = 0;
    // All 40 cards were put away after a game.
    virtual void HideCardsCallback() = 0;
    // The end-of-game collection of the board's cards ended.
    virtual void MakeCollectionMoveCallback() = 0;
    // The undealt cards, next card to deal first (read at every header update).
    [[nodiscard]] virtual CardObjects GetDeckCards() = 0;
    // True while it is the local player's turn.
    [[nodiscard]] virtual bool GetMyTurn() = 0;
    // The capture pile was released.
    virtual void StackClicked() = 0;
};

// A weak reference to the running table controller: empty once the component that implements
// it is destroyed, so a card or an animation outliving its table calls nothing.
class PlayerGameControllerRef {
public:
    PlayerGameControllerRef() = default;
    template <class T>
    requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPlayerGameController, T>
    PlayerGameControllerRef(T& controller)  // NOLINT(google-explicit-constructor)
        : host_(&static_cast<engine::Component&>(controller)),
          controller_(&static_cast<IPlayerGameController&>(controller)) {}

    // Null once the controller's component is gone.
    [[nodiscard]] IPlayerGameController* Get() const {
        return host_.Get() != nullptr ? controller_ : nullptr;
    }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] IPlayerGameController* operator->() const { return Get(); }
    void Reset() { *this = PlayerGameControllerRef(); }

private:
    engine::Handle<engine::Component> host_;
    IPlayerGameController* controller_ = nullptr;
};

}  // namespace Marrowgate::Abstract
