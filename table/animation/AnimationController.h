#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/animation/AnimationSteps.h"
#include "table/animation/TableAnimations.h"

class Place_Controller;

namespace Marrowgate::Controllers {

// The table's frame-stepped animations. Each operation returns a routine for the caller (the
// table controller) to start on its own component, so the animation ends with its host and
// without a callback when the table scene is left. Each ends in a callback of the running table
// controller: ShowDealerCoinFinished, MoveDealerCoinFinished, SetTurnArrow when a re-layout
// starts, NextRound when a re-layout or a lay-down ends, MakeCollectionMoveCallback,
// HideCardsCallback. Everything runs on the game clock: at time scale 0 nothing moves and no
// callback comes. Animations only move pictures; which place holds a card was decided before.
class AnimationController : public detail::TableAnimations {
public:
    static constexpr double DealerCoinSeconds = 0.25;

    void SetPlaces(const std::array<engine::Handle<engine::GameObject>, 3>& value);
    void SetDealerCoin(engine::Handle<engine::GameObject> value);
    void SetBackground(engine::Handle<engine::GameObject> value);
    void SetPlayerPlaceInformationBackground(engine::Handle<engine::GameObject> value);
    void SetEnemyPlaceInformationBackground(engine::Handle<engine::GameObject> value);
    void SetSinglePlayerGameController(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void SetMultiPlayerGameController(Marrowgate::Abstract::PlayerGameControllerRef controller);

    // Waits 0.25 s, then ShowDealerCoinFinished.
    [[nodiscard]] engine::Routine ShowDealerCoin();
    // Waits 0.25 s, then MoveDealerCoinFinished (myTurn is not used).
    [[nodiscard]] engine::Routine MoveDealerCoin(bool myTurn);
    // Re-layout of the three places: SetTurnArrow inside the start call, then every card glides
    // to its place's target and scale (rate 0.5); at least 0.15 s and one more frame; the
    // resting drawing orders and scales; NextRound.
    [[nodiscard]] engine::Routine RenderPlaces();
    // Lay-down of a card already moved to the board: the places glide at rate 1 with the card
    // lifted above the others; NextRound.
    [[nodiscard]] engine::Routine ShowDirectCardMove(engine::GameObject& directCard);
    // Capture: the cards (hand card first, already off their places) fly one after another to
    // the collection point, then together to the pile, shrink to nothing, and the re-layout
    // starts on this controller.
    [[nodiscard]] engine::Routine ShowNormalMove(Marrowgate::Abstract::CardObjects selectedCards,
                                                 engine::Vector2 collectionPoint,
                                                 engine::Vector2 stackPosition, bool myTurn);
    // End of a game: the board's cards to the collection point, the pile, shrink;
    // MakeCollectionMoveCallback.
    [[nodiscard]] engine::Routine MakeCollectionMove(Marrowgate::Abstract::CardObjects cards,
                                                     engine::Vector2 collectionPoint,
                                                     engine::Vector2 stackPosition);
    // After 0.1 s every card goes back to its parent's origin with resting orders on
    // "CardLayer"; HideCardsCallback.
    [[nodiscard]] engine::Routine HideCards(Marrowgate::Abstract::CardObjects cards);

    [[nodiscard]] static bool CheckForFinishedAnimation(engine::Vector2 objectPosition,
                                                        engine::Vector2 targetPosition);
    // The last place whose pile holds the card; null when none.
    [[nodiscard]] Place_Controller* GetPlaceByCard(const engine::GameObject& card) const;

    // AnimationHost
    [[nodiscard]] const detail::AnimationRules& Rules() const override { return rules_; }
    [[nodiscard]] engine::Routine Relayout() override { return RenderPlaces(); }

private:
    static constexpr detail::AnimationRules rules_{};
};

}  // namespace Marrowgate::Controllers
