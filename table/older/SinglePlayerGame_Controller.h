#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "table/older/OlderTableController.h"

class SinglePlayerComputerLogic_Controller;
namespace Brontix {
class GameOverviewController;
}

// The older table of a match against the computer: the shared older table view of the match
// engine, with the computer's moves after a short wait, the match clock, the saved match (the
// engine writes every save) and exits to "MainMenu" through the carrier.
class SinglePlayerGame_Controller : public OlderTableController {
public:
    static constexpr double ComputerMoveDelaySeconds = 0.5;
    static constexpr double ClockTickSeconds = 1.0;

    engine::Handle<SinglePlayerComputerLogic_Controller> computer_logic;
    engine::Handle<Brontix::GameOverviewController> gameOverview_Controller;
    int secondsPlayed = 0;
    Object timeLabel;

    void startNewGame();
    // Resumes the saved match; one the rules core refuses (logged, deleted) or none at all starts
    // a new match instead.
    void loadGame();
    void finishGame(bool firstTime) override;
    void finishFormBackButtonClicked() override;
    void finishFormRematchButtonClicked() override;
    [[nodiscard]] static std::string getTimeBySecons(int seconds);

    void setTimeLabel(Object value) { timeLabel = value; }
    void setComputerLogic_Controller(engine::Handle<SinglePlayerComputerLogic_Controller> value) {
        computer_logic = value;
    }
    void setGameOverview_Controller(engine::Handle<Brontix::GameOverviewController> value) {
        gameOverview_Controller = value;
    }

    // IPlayerGameController
    void ShowDealerCoinFinished() override;
    void NextRound() override;
    void HideCardsCallback() override;

protected:
    [[nodiscard]] Brontix::GameOverviewController* Header() const override {
        return gameOverview_Controller.Get();
    }
    void TurnGiven(bool playerTurn) override;
    void distributeNewCards() override;
    [[nodiscard]] const char* LogName() const override { return "Older table"; }

private:
    static engine::Routine MakeComputerMove(engine::Handle<SinglePlayerGame_Controller> self);
    static engine::Routine CountSeconds(engine::Handle<SinglePlayerGame_Controller> self);
    void makeComputerMove();
    void PrepareEngine();
    void Save(const zumbra::rules::MatchState& state);
    void StartClock(int seconds);
};

// The back arrow of the older table in single player: back to "MainMenu", the save kept.
class SinglePlayerBackArrowController : public engine::Component {
protected:
    void Released() override;
};
