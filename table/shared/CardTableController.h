#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/helpers/SafeArea.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/cards/CardInput.h"
#include "table/rules/MatchEngine.h"
#include "table/scene/TableMirror.h"

class Place_Controller;

namespace Marrowgate::Controllers {

class AnimationController;
class MatchClock;

// What the single-player and the online table controllers have in common, both being views of
// a match engine (Match()): the table's wiring, the player's own selection, lay-down and capture
// checked by the engine and shown on the places, the opponent's move and a game's end shown
// through the animations, the banner, the match clock and the finish form. The table decides
// who the opponent is, when a turn opens, and what a move of the player's does beyond the table
// (PlayerMoved).
//
// The player's cards take touches only in turn and never while a move is in flight (CardInput's
// guard); the places hold the engine's piles in the engine's order whenever no animation runs.
class CardTableController : public engine::Component,
                            public Marrowgate::Abstract::IPlayerGameController {
public:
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
    Marrowgate::Abstract::CardObjects selectedCards;
    bool iMadeLastMove = false;
    engine::Handle<engine::GameObject> timeLabel;
    bool gameFinished = false;
    float aspectRatio = 2.0F;

    CardTableController();

    // Slot 10 × g + k takes child k of child g of the root; then the driver re-skins the deck.
    void SetCards(engine::GameObject& cardsRoot);
    // The match clock's seconds (0 before the clock started).
    [[nodiscard]] int SecondsPlayed() const;

    // IPlayerGameController
    void SelectCard(engine::GameObject& card) override;
    void DirectCardClicked(engine::GameObject& card) override;
    void StackClicked() override;
    void MakeCollectionMoveCallback() override;
    [[nodiscard]] Marrowgate::Abstract::CardObjects GetDeckCards() override { return deckCards; }
    [[nodiscard]] bool GetMyTurn() override { return myTurn; }

    // The delayed "ShowAdCountdownView": the advert countdown when a full-screen advert loaded.
    void ShowAdCountdownView();

protected:
    void Wake() override;

    // The match this table shows, made on first use.
    virtual zumbra::rules::MatchEngine& Match() = 0;
    // Called when the engine has taken a move of the player's and the places show it, before
    // its animation starts: `moved` is the laid card, or the capture's cards in capture order.
    virtual void PlayerMoved(const Marrowgate::Abstract::CardObjects& moved) {
        static_cast<void>(moved);
    }

    [[nodiscard]] Place_Controller* Place(std::size_t index) const;
    // Category, value and this table onto every card; the card input takes the cards and places.
    void SetCardValues();
    void StartClock(int seconds, bool writesSave);
    // The match is over: gameFinished, and the clock counts its last tick.
    void EndMatch();
    // The opponent's move the engine has just taken (`outcome`), shown on the places and animated.
    void ShowOpponentMove(const zumbra::rules::Move& move,
                          const zumbra::rules::MoveOutcome& outcome);
    // The captured cards (selectedCards) leave their places; scores and last capturer follow.
    void MirrorCapture();
    void ShowZumbraBanner();
    void RenderPlaces();
    // The game's leftovers fly to their taker.
    void EndRound(const zumbra::rules::GameEnd& end);
    // After a game every card is put away face up and the board is emptied; false without a
    // board.
    bool PutCardsAway();
    // The match totals: the player's, then the opponent's.
    [[nodiscard]] std::pair<int, int> Totals() const;
    void ShowFinishForm(const std::string& opponentName);

    CardInput input_;

private:
    [[nodiscard]] float AreaHeight(const engine::Handle<engine::ui::RectTransform>& area) const;
    [[nodiscard]] float SafeAreaY() const;

    engine::Handle<MatchClock> clock_;
};

}  // namespace Marrowgate::Controllers
