#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/TableEvents.h"
#include "foundation/helpers/SafeArea.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/cards/CardInput.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/SavedMatch.h"
#include "table/scene/TableMirror.h"
#include "table/singleplayer/RuntimeRandom.h"

class Place_Controller;
class SinglePlayerComputerLogic_Controller;

namespace Brontix {
class CardController;
}

namespace Marrowgate::Controllers {

class AnimationController;
class GameOverviewControllerCustom;
class MatchClock;

// The table controller of a match against the computer: a view of the match engine
// (zumbra::rules::MatchEngine), which owns the match and decides every rule. The controller
// builds moves from the tapped cards, asks the engine, and lets the animation controller show
// what the engine answered; every animation calls back one operation of IPlayerGameController,
// and NextRound asks the engine what comes next. The places (0 the player's hand, 1 the board,
// 2 the computer's hand), deckCards, the score boards, myTurn, init and iMadeLastMove mirror the
// engine's state; the engine's save points write the saved match, with the match clock's
// seconds.
//
// Invariants: card input is off from the start of every move (lay-down, capture, the computer's
// turn) until the turn engine gives the player the turn (CardInput's guard); the places hold
// the engine's piles in the engine's order whenever no animation is running.
//
// Wiring (by the table driver): places, the cards through SetCards, animationController,
// background, exampleCard, gameOverview_Controller, stack, timeLabel and computer_logic; the
// scene gives safeArea, enemyArea and playerArea. Then StartNewGame or LoadGame.
class SinglePlayerGameController : public engine::Component,
                                   public Marrowgate::Abstract::IPlayerGameController {
public:
    static constexpr double ComputerMoveDelaySeconds = 0.5;

    engine::Handle<Marrowgate::Helpers::SafeArea> safeArea;
    engine::Handle<engine::ui::RectTransform> enemyArea;
    engine::Handle<engine::ui::RectTransform> playerArea;
    TableMirror::Places places;
    Marrowgate::Abstract::CardObjects cards;
    Marrowgate::Abstract::CardObjects deckCards;
    bool myTurn = false;
    engine::Handle<AnimationController> animationController;
    engine::Handle<engine::GameObject> background;
    engine::Handle<engine::GameObject> exampleCard;
    engine::Handle<engine::GameObject> stack;
    bool init = true;
    Marrowgate::Abstract::CardObjects selectedCards;
    engine::Handle<SinglePlayerComputerLogic_Controller> computer_logic;
    engine::Handle<GameOverviewControllerCustom> gameOverview_Controller;
    bool iMadeLastMove = false;
    engine::Handle<engine::GameObject> timeLabel;
    bool gameFinished = false;
    float aspectRatio = 2.0F;

    SinglePlayerGameController();

    // Slot 10 × g + k takes child k of child g of the root; then the driver re-skins the deck.
    void SetCards(engine::GameObject& cardsRoot);
    void StartNewGame();
    // Resumes the saved match; a save that cannot be resumed (logged and deleted by the store)
    // or none at all starts a new match instead.
    void LoadGame();
    // The match clock's seconds (0 before the clock started).
    [[nodiscard]] int SecondsPlayed() const;
    // The match this table shows; none before StartNewGame or LoadGame.
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const;

    // IPlayerGameController
    void EnableCards(bool val) override;
    void SelectCard(engine::GameObject& card) override;
    void DirectCardClicked(engine::GameObject& card) override;
    void ShowDealerCoinFinished() override;
    void MoveDealerCoinFinished() override;
    void SetTurnArrow() override {}
    void NextRound() override;
    void HideCardsCallback() override;
    void MakeCollectionMoveCallback() override;
    [[nodiscard]] Marrowgate::Abstract::CardObjects GetDeckCards() override { return deckCards; }
    [[nodiscard]] bool GetMyTurn() override { return myTurn; }
    void StackClicked() override;

    void BackButtonClickedHandler(
        const EventManagement::GameEvents::BackButtonClickedEvent& eventDetails);
    void RematchButtonClickedHandler(
        const EventManagement::GameEvents::RematchButtonClickedEvent& eventDetails);

    // The delayed "ShowAdCountdownView": the advert countdown when a full-screen advert loaded.
    void ShowAdCountdownView();
    // End of the match: the finish popup; the statistics only when firstTime.
    void FinishGame(bool firstTime);

protected:
    void Wake() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    static engine::Routine MakeComputerMove(engine::Handle<SinglePlayerGameController> self);
    void PlayComputerMove();

    [[nodiscard]] Place_Controller* Place(std::size_t index) const;
    void SetCardValues();
    // The engine's new game onto the places: deckCards takes every card in deal order, then each
    // place its opening cards from the front.
    void DealGame();
    void DistributeNewCards();
    void EndRound(const zumbra::rules::GameEnd& end);
    void RenderPlaces();
    void StartClock(int seconds);
    void ShowZumbraBanner();
    // The captured cards (selectedCards) leave their places; scores and last capturer follow.
    void MirrorCapture();
    void MirrorTurn();
    void SaveGame(const zumbra::rules::MatchState& state);
    zumbra::rules::MatchEngine& Match();
    void SendAnalytics(const char* parameter, const char* value) const;
    [[nodiscard]] float AreaHeight(const engine::Handle<engine::ui::RectTransform>& area) const;
    [[nodiscard]] float SafeAreaY() const;

    CardInput input_;
    engine::Handle<MatchClock> clock_;
    std::optional<RuntimeRandom> random_;
    std::optional<zumbra::rules::MatchEngine> engine_;
};

}  // namespace Marrowgate::Controllers
