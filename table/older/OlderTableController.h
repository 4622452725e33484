#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "foundation/abstract/ICardInputSwitch.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/cards/CardInput.h"
#include "table/rules/MatchEngine.h"
#include "table/singleplayer/RuntimeRandom.h"

class Animation_Controller;
class Place_Controller;
namespace Brontix {
class FinishFormController;
class GameOverviewController;
}  // namespace Brontix
namespace Marrowgate::Controllers {
class AdmobController;
}

// What both older tables (against the computer, and online) share: a view of the shared match
// engine on the older table's pictures. The engine owns the match; the table builds moves from
// the tapped cards, asks the engine, mirrors what it answers on the places and cards and lets the
// older animation controller show it. Card sizes and pile centres come from the table's pictures,
// the sweep banner and the finish form are pictures, the older header is called directly.
//
// Card input is off from the start of every move until the table gives the player the turn
// (CardInput's guard); the house advert switches it through SetCardInput, behind the same guard.
class OlderTableController : public engine::Component,
                             public Marrowgate::Abstract::IPlayerGameController,
                             public Marrowgate::Abstract::ICardInputSwitch {
public:
    using Object = engine::Handle<engine::GameObject>;

    std::array<Object, 3> places;
    Marrowgate::Abstract::CardObjects cards;
    Marrowgate::Abstract::CardObjects deckCards;
    bool myTurn = false;
    engine::Handle<Animation_Controller> animation_Controller;
    Object background, exampleCard, stack, gameOverviewBackground;
    bool init = true;
    Marrowgate::Abstract::CardObjects selectedCards;
    Object playerPlaceInformationBackground, enemyPlaceInformationBackground, zumbraBanner;
    Object finishFormGrey, finishFormBackground, backArrow;
    engine::Handle<Marrowgate::Controllers::AdmobController> admob_Controller;
    engine::Handle<Brontix::FinishFormController> finishForm_Controller;
    bool iMadeLastMove = false;

    OlderTableController();

    // Slot 10 × g + k takes child k of child g of the root.
    void setCards(engine::GameObject& cardsRoot);
    // Category and value by slot, and this table as the controller of every card and its tab.
    void setCardValues();
    virtual void finishFormBackButtonClicked() = 0;
    virtual void finishFormRematchButtonClicked() = 0;
    // The match is over (firstTime) or opened finished: the totals on the finish form.
    virtual void finishGame(bool firstTime) = 0;
    void ShowAdCountdownView();

    // The card scale that fills 30 % of the table height less the information bar, at most a
    // quarter of the table wide; none (logged) when the reference card has no drawn size.
    [[nodiscard]] std::optional<float> CardScale() const;
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const { return engine_.get(); }
    // Where every capture gathers before it flies on: just above the player's information bar.
    [[nodiscard]] engine::Vector2 CollectionPoint() const;
    // Where the opponent's captures fly: just below the opponent's information bar.
    [[nodiscard]] engine::Vector2 ComputerPileTarget() const;
    // The sweep banner's scale: three quarters of the table's width; none without a drawn size.
    [[nodiscard]] std::optional<float> SweepBannerScale() const;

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
    void setStack(Object value) { stack = value; }
    void setExampleCard(Object value) { exampleCard = value; }
    void setAnimationController(engine::Handle<Animation_Controller> value) {
        animation_Controller = value;
    }
    void setBackground(Object value) { background = value; }
    void setPlaces(const std::array<Object, 3>& value) { places = value; }
    void setBackArrow(Object value) { backArrow = value; }
    void setFinishFormBackground(Object value) { finishFormBackground = value; }
    void setFinishFormGrey(Object value) { finishFormGrey = value; }

    // IPlayerGameController
    void EnableCards(bool val) override;
    void SelectCard(engine::GameObject& card) override;
    void DirectCardClicked(engine::GameObject& card) override;
    void MoveDealerCoinFinished() override;
    void SetTurnArrow() override {}
    void MakeCollectionMoveCallback() override;
    [[nodiscard]] Marrowgate::Abstract::CardObjects GetDeckCards() override { return deckCards; }
    [[nodiscard]] bool GetMyTurn() override { return myTurn; }
    void StackClicked() override;

    // ICardInputSwitch
    void SetCardInput(bool enabled) override { EnableCards(enabled); }

protected:
    // The older header this table drives (each table names its field as its own part says).
    [[nodiscard]] virtual Brontix::GameOverviewController* Header() const = 0;
    // After the player's legal move was applied and put on the places, before it is shown.
    virtual void OwnMovePlayed(const zumbra::rules::Move& move) { static_cast<void>(move); }
    // Whether the player's taps may make a move now (besides the turn and the guard).
    [[nodiscard]] virtual bool TakesMoves() const { return true; }
    // The engine gave one side the turn: the player's taps or the opponent's move come next.
    virtual void TurnGiven(bool playerTurn) = 0;
    // The engine dealt the next round of this game: show it.
    virtual void distributeNewCards() = 0;
    // How this table names itself in its log lines.
    [[nodiscard]] virtual const char* LogName() const = 0;

    // A new engine for this table's match, drawing on the runtime's generator.
    void MakeEngine(zumbra::rules::MatchOptions options);
    [[nodiscard]] zumbra::rules::MatchEngine* MutableEngine() { return engine_.get(); }
    [[nodiscard]] Marrowgate::Controllers::CardInput& Input() { return input_; }

    [[nodiscard]] Place_Controller* Place(std::size_t index) const;
    [[nodiscard]] engine::GameObject* CardObject(zumbra::rules::Card card) const;
    [[nodiscard]] zumbra::rules::CardList RulesCards(
        const Marrowgate::Abstract::CardObjects& objects) const;
    // The places, deck and score boards as the engine holds them.
    void MirrorTable();
    void MirrorDeck();
    void MirrorCounters();
    void highlightWinningScoreIcons();
    void SetCardScales();
    void SetPileCentres();
    // Every place's new cards from the engine's last round deal, then the deck.
    void MirrorRoundDeal();
    void renderPlaces();
    void endRound(const zumbra::rules::GameEnd& end);
    // The engine's step after a move: the turn (TurnGiven), the next round, the game's end or
    // the match's; then the header.
    void FollowStep(const zumbra::rules::AdvanceResult& next);
    // The engine's step between games: the match's end shows the finish form, a new game is put
    // on the places and score boards (true); any other step is logged.
    bool TakeNewGame(const zumbra::rules::AdvanceResult& next);
    // A new game's places, deck and score boards as the engine holds them.
    void MirrorNewGame();
    // The header shows the new game.
    void AnnounceNewGame();
    void LogUnexpectedStep(zumbra::rules::Next step);
    // The first half of the step between games: every card back to rest, all places empty.
    void PutCardsAway();
    // The opponent's move `selectedCards` (hand card first) through the engine, then shown; a
    // refused move changes nothing and is returned as such.
    zumbra::rules::MoveOutcome PlayOpponentMove();
    // Fills and slides in the finish form; its two buttons call the two handlers above.
    void ShowFinishForm(const std::string& enemyName, int mine, int theirs, bool firstTime);
    void ShowSweep();
    [[nodiscard]] engine::Vector2 StackPosition() const;

private:
    void ScoreCapture();
    [[nodiscard]] engine::Vector2 Size(const Object& object) const;
    [[nodiscard]] engine::Vector2 Centre(const Object& object) const;
    [[nodiscard]] engine::Vector2 ReferenceCardSize() const;

    Marrowgate::Controllers::CardInput input_;
    std::unique_ptr<Marrowgate::Controllers::RuntimeRandom> random_;
    std::unique_ptr<zumbra::rules::MatchEngine> engine_;
};
