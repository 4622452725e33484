/*
 * Gives the table controller its animations by handing the real work to the step routines in
 * detail. The setters store the scene objects and the weak reference to the running controller;
 * the operations pass Self() along, and the steps read the stored state back through that handle.
 * The setters therefore have to run before a routine is started. The operations themselves only
 * build and return a routine, which the caller has to start.
 */
#include "table/animation/AnimationController.h"

#include "table/animation/Glide.h"
#include "table/places/Place_Controller.h"

namespace Marrowgate::Controllers {

using Marrowgate::Abstract::IPlayerGameController;

void AnimationController::SetPlaces(
    const std::array<engine::Handle<engine::GameObject>, 3>& value) {
    places = value;
}
void AnimationController::SetDealerCoin(engine::Handle<engine::GameObject> value) {
    dealerCoin = value;
}
void AnimationController::SetBackground(engine::Handle<engine::GameObject> value) {
    background = value;
}
void AnimationController::SetPlayerPlaceInformationBackground(
    engine::Handle<engine::GameObject> value) {
    playerPlaceInformationBackground = value;
}
void AnimationController::SetEnemyPlaceInformationBackground(
    engine::Handle<engine::GameObject> value) {
    enemyPlaceInformationBackground = value;
}
// Shares one field with SetMultiPlayerGameController: there is a single running table, and
// whichever setter is called last decides who gets the callbacks.
void AnimationController::SetSinglePlayerGameController(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}
void AnimationController::SetMultiPlayerGameController(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

engine::Routine AnimationController::ShowDealerCoin() {
    return detail::WaitThenCall(Self(), DealerCoinSeconds,
                                &IPlayerGameController::ShowDealerCoinFinished);
}

engine::Routine AnimationController::MoveDealerCoin(bool myTurn) {
    // Marks the parameter as deliberately unused; the wait and the callback are the same for both
    // players.
    static_cast<void>(myTurn);
    return detail::WaitThenCall(Self(), DealerCoinSeconds,
                                &IPlayerGameController::MoveDealerCoinFinished);
}

engine::Routine AnimationController::RenderPlaces() {
    return detail::RenderPlacesSteps(Self());
}

engine::Routine AnimationController::ShowDirectCardMove(engine::GameObject& directCard) {
    // Passes a handle and not the reference, since the routine runs on over later frames and the
    // card may be destroyed in between.
    return detail::ShowDirectCardMoveSteps(Self(), directCard.GetHandle());
}

engine::Routine AnimationController::ShowNormalMove(Marrowgate::Abstract::CardObjects selectedCards,
                                                    engine::Vector2 collectionPoint,
                                                    engine::Vector2 stackPosition, bool myTurn) {
    static_cast<void>(myTurn);
    // The list is moved into the routine, which needs its own copy because it outlives this call.
    return detail::ShowNormalMoveSteps(Self(), std::move(selectedCards), collectionPoint,
                                       stackPosition);
}

engine::Routine AnimationController::MakeCollectionMove(Marrowgate::Abstract::CardObjects cards,
                                                        engine::Vector2 collectionPoint,
                                                        engine::Vector2 stackPosition) {
    return detail::MakeCollectionMoveSteps(Self(), std::move(cards), collectionPoint,
                                           stackPosition);
}

engine::Routine AnimationController::HideCards(Marrowgate::Abstract::CardObjects cards) {
    return detail::HideCardsSteps(Self(), std::move(cards));
}

bool AnimationController::CheckForFinishedAnimation(engine::Vector2 objectPosition,
                                                    engine::Vector2 targetPosition) {
    // Tests by distance whatever the rules say, unlike detail::Arrived, which picks the test by
    // ratioFinishTest.
    return ArrivedByDistance(objectPosition, targetPosition);
}

Place_Controller* AnimationController::GetPlaceByCard(const engine::GameObject& card) const {
    return detail::LastPlaceHolding(*this, card);
}

}  // namespace Marrowgate::Controllers
