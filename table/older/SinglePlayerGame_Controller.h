#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "foundation/abstract/ICardInputSwitch.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/cards/CardInput.h"
#include "table/rules/MatchEngine.h"
#include "table/singleplayer/RuntimeRandom.h"

class Animation_Controller;
class Place_Controller;
class SinglePlayerComputerLogic_Controller;
namespace Brontix {
class FinishFormController;
class GameOverviewController;
}  // namespace Brontix
namespace Marrowgate::Controllers {
class AdmobController;
}

// The older table of a match against the computer: a view of the shared match engine. The engine
// owns the match (deck, hands, board, piles, counters, last capturer, turn, game) and writes
// every save; this controller builds moves from the tapped cards, asks the engine, mirrors what
// it answers on the places and cards and lets the older animation controller show it. Every
// animation calls back one operation of IPlayerGameController, and NextRound asks the engine
// what comes next. The frame around the rules is the older one: card sizes and pile centres from
// the table's pictures, the sweep and announcement banners and the finish form as pictures, the
// older header and finish form called directly, exits to "MainMenu" through the carrier.
//
// Card input is off from the start of every move until the engine opens the player's turn
// (CardInput's guard); the house advert switches it through SetCardInput, behind the same guard.
class SinglePlayerGame_Controller : public engine::Component,
                                    public Marrowgate::Abstract::IPlayerGameController,
                                    public Marrowgate::Abstract::ICardInputSwitch {
public:
    static constexpr double ComputerMoveDelaySeconds = 0.5;
    static constexpr double ClockTickSeconds = 1.0;

    using Object = engine::Handle<engine::GameObject>;

    std::array<Object, 3> places;
    Marrowgate::Abstract::CardObjects cards;
    Marrowgate::Abstract::CardObjects deckCards;
    bool myTurn = false;
    engine::Handle<Animation_Controller> animation_Controller;
    Object background, exampleCard, stack, gameOverviewBackground;
    bool init = true;
    Marrowgate::Abstract::CardObjects selectedCards;
    Object playerPlaceInformationBackground;
    engine::Handle<SinglePlayerComputerLogic_Controller> computer_logic;
    Object enemyPlaceInformationBackground, zumbraBanner;
    engine::Handle<Brontix::GameOverviewController> gameOverview_Controller;
    Object finishFormGrey, finishFormBackground, backArrow;
    engine::Handle<Marrowgate::Controllers::AdmobController> admob_Controller;
    engine::Handle<Brontix::FinishFormController> finishForm_Controller;
    bool iMadeLastMove = false;
    int secondsPlayed = 0;
    Object timeLabel;

    SinglePlayerGame_Controller();

    // Slot 10 × g + k takes child k of child g of the root.
    void setCards(engine::GameObject& cardsRoot);
    void startNewGame();
    // Resumes the saved match; one the rules core refuses (logged, deleted) or none at all starts
    // a new match instead.
    void loadGame();
    void setCardValues();
    void finishGame(bool firstTime);
    void finishFormBackButtonClicked();
    void finishFormRematchButtonClicked();
    void ShowAdCountdownView();
    [[nodiscard]] static std::string getTimeBySecons(int seconds);
    // The card scale that fills 30 % of the table height less the information bar, at most a
    // quarter of the table wide; none (logged) when the reference card has no drawn size.
    [[nodiscard]] std::optional<float> CardScale() const;
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const { return engine_.get(); }
    // Where every capture gathers before it flies on: just above the player's information bar.
    [[nodiscard]] engine::Vector2 CollectionPoint() const;
    // Where the computer's captures fly: just below the computer's information bar.
    [[nodiscard]] engine::Vector2 ComputerPileTarget() const;
    // The sweep banner's scale: three quarters of the table's width; none without a drawn size.
    [[nodiscard]] std::optional<float> SweepBannerScale() const;

    void setTimeLabel(Object value) { timeLabel = value; }
    void setFinishForm_Controller(engine::Handle<Brontix::FinishFormController> value) {
        finishForm_Controller = value;
    }
    void setAdmob_Controler(engine::Handle<Marrowgate::Controllers::AdmobController> value) {
        admob_Controller = value;
    }
    void setPlayerPlaceInformationBackground(Object value) {
        playerPlaceInformationBackground = value;
    }
    void setZumbraBanner(Object value) { zumbraBanner = value; }
    void setEnemyPlaceInformationBackground(Object value) {
        enemyPlaceInformationBackground = value;
    }
    void setGameOverviewBackground(Object value) { gameOverviewBackground = value; }
    void setComputerLogic_Controller(engine::Handle<SinglePlayerComputerLogic_Controller> value) {
        computer_logic = value;
    }
    void setStack(Object value) { stack = value; }
    void setExampleCard(Object value) { exampleCard = value; }
    void setAnimationController(engine::Handle<Animation_Controller> value) {
        animation_Controller = value;
    }
    void setBackground(Object value) { background = value; }
    void setGameOverview_Controller(engine::Handle<Brontix::GameOverviewController> value) {
        gameOverview_Controller = value;
    }
    void setPlaces(const std::array<Object, 3>& value) { places = value; }
    void setBackArrow(Object value) { backArrow = value; }
    void setFinishFormBackground(Object value) { finishFormBackground = value; }
    void setFinishFormGrey(Object value) { finishFormGrey = value; }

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

    // ICardInputSwitch
    void SetCardInput(bool enabled) override { EnableCards(enabled); }

private:
    static engine::Routine MakeComputerMove(engine::Handle<SinglePlayerGame_Controller> self);
    static engine::Routine CountSeconds(engine::Handle<SinglePlayerGame_Controller> self);
    void makeComputerMove();
    void PrepareEngine();
    void Save(const zumbra::rules::MatchState& state);
    [[nodiscard]] Place_Controller* Place(std::size_t index) const;
    [[nodiscard]] engine::GameObject* CardObject(zumbra::rules::Card card) const;
    void MirrorTable();
    void MirrorDeck();
    void MirrorCounters();
    void SetCardScales();
    void SetPileCentres();
    void distributeNewCards();
    void endRound(const zumbra::rules::GameEnd& end);
    void renderPlaces();
    void highlightWinningScoreIcons();
    void ScoreCapture(std::size_t place);
    void ShowSweep();
    void StartClock(int seconds);
    [[nodiscard]] zumbra::rules::CardList RulesCards(
        const Marrowgate::Abstract::CardObjects& objects) const;
    [[nodiscard]] engine::Vector2 Size(const Object& object) const;
    [[nodiscard]] engine::Vector2 Centre(const Object& object) const;
    [[nodiscard]] engine::Vector2 ReferenceCardSize() const;
    [[nodiscard]] engine::Vector2 StackPosition() const;
    void ReturnToMenu();

    Marrowgate::Controllers::CardInput input_;
    std::unique_ptr<Marrowgate::Controllers::RuntimeRandom> random_;
    std::unique_ptr<zumbra::rules::MatchEngine> engine_;
};

// The back arrow of the older table in single player: back to "MainMenu", the save kept.
class SinglePlayerBackArrowController : public engine::Component {
protected:
    void Released() override;
};
