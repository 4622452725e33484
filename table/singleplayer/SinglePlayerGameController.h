#pragma once

#include <optional>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/events/TableEvents.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/SavedMatch.h"
#include "table/shared/CardTableController.h"
#include "table/singleplayer/RuntimeRandom.h"

class SinglePlayerComputerLogic_Controller;

namespace Marrowgate::Controllers {

class GameOverviewControllerCustom;

// The table controller of a match against the computer: a view of the match engine
// (zumbra::rules::MatchEngine), which owns the match and decides every rule. The controller
// builds moves from the tapped cards, asks the engine, and lets the animation controller show
// what the engine answered; every animation calls back one operation of IPlayerGameController,
// and NextRound asks the engine what comes next. The places (0 the player's hand, 1 the board,
// 2 the computer's hand), deckCards, the score boards, myTurn, init and iMadeLastMove mirror the
// engine's state; the engine's save points write the saved match, with the match clock's
// seconds.
//
// Wiring (by the table driver): places, the cards through SetCards, animationController,
// background, exampleCard, gameOverview_Controller, stack, timeLabel and computer_logic; the
// scene gives safeArea, enemyArea and playerArea. Then StartNewGame or LoadGame.
class SinglePlayerGameController : public CardTableController {
public:
    static constexpr double ComputerMoveDelaySeconds = 0.5;

    bool init = true;
    engine::Handle<SinglePlayerComputerLogic_Controller> computer_logic;
    engine::Handle<GameOverviewControllerCustom> gameOverview_Controller;

    void StartNewGame();
    // Resumes the saved match; a save that cannot be resumed (logged and deleted by the store)
    // or none at all starts a new match instead.
    void LoadGame();
    // The match this table shows; none before StartNewGame or LoadGame.
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const;

    // IPlayerGameController
    void EnableCards(bool val) override;
    void ShowDealerCoinFinished() override;
    void MoveDealerCoinFinished() override;
    void SetTurnArrow() override {}
    void NextRound() override;
    void HideCardsCallback() override;

    void BackButtonClickedHandler(
        const EventManagement::GameEvents::BackButtonClickedEvent& eventDetails);
    void RematchButtonClickedHandler(
        const EventManagement::GameEvents::RematchButtonClickedEvent& eventDetails);

    // End of the match: the finish popup; the statistics only when firstTime.
    void FinishGame(bool firstTime);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    zumbra::rules::MatchEngine& Match() override;

private:
    static engine::Routine MakeComputerMove(engine::Handle<SinglePlayerGameController> self);
    void PlayComputerMove();

    // The engine's new game onto the places: deckCards takes every card in deal order, then each
    // place its opening cards from the front.
    void DealGame();
    void DistributeNewCards();
    void MirrorTurn();
    void SaveGame(const zumbra::rules::MatchState& state);
    void SendAnalytics(const char* parameter, const char* value) const;

    std::optional<RuntimeRandom> random_;
    std::optional<zumbra::rules::MatchEngine> engine_;
};

}  // namespace Marrowgate::Controllers
