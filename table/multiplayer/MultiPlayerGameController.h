#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/helpers/SafeArea.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/cards/CardInput.h"
#include "table/rules/MatchEngine.h"
#include "table/singleplayer/RuntimeRandom.h"

class Place_Controller;

namespace Marrowgate::Controllers {

class AnimationController;
class GameOverviewControllerCustom;
class MatchClock;

// The table controller of a live online match: a view of the match engine, as the single-player
// table is, with the other device as the opponent. The match master's engine shuffles and deals
// and every deal is published (SendDeckCardsEvent); the other device's engine takes its deals
// from the master (SetGameCardsEvent). Each side applies its own moves at once and publishes
// them (SendMoveEvent); the opponent's moves (OpponentSelectedCardsEvent) are replayed 1 s later
// through the same animations. The two engines agree on every turn and every point: the master
// opens the first game, the side that made a game's last move opens the next, and the cards left
// when nobody has captured yet go to the master on both devices.
//
// What arrives from the other device is checked before it touches a place and dropped with one
// log line when it cannot be played: the master takes no deal; a deal must be deck numbers in
// the right counts, without repeats, of cards not yet dealt, and waits until the engine expects
// it (a deal within a game until the replay of the last move is over, a new game's deal until
// this device has gathered the last game's cards); a move must be legal for the opponent's open
// turn and may wait, in order, for that turn to open (behind a move still being replayed, or
// until the next game's deal came); a move that arrives while this device's own turn is open, or
// that is still waiting when this device's turn opens, is out of turn. Nothing of an online
// match is saved.
//
// Wiring (by the table driver): places, SetCards, animationController, background, exampleCard,
// gameOverviewController, stack, timeLabel, isMaster; the scene gives safeArea, enemyArea and
// playerArea. Then StartNewGame.
class MultiPlayerGameController : public engine::Component,
                                  public Marrowgate::Abstract::IPlayerGameController {
public:
    static constexpr double EnemyMoveDelaySeconds = 1.0;

    engine::Handle<Marrowgate::Helpers::SafeArea> safeArea;
    engine::Handle<engine::ui::RectTransform> enemyArea;
    engine::Handle<engine::ui::RectTransform> playerArea;
    std::array<engine::Handle<engine::GameObject>, 3> places;
    Marrowgate::Abstract::CardObjects cards;
    std::vector<std::string> cardNames;
    engine::Handle<engine::GameObject> exampleCard;
    engine::Handle<engine::GameObject> background;
    engine::Handle<AnimationController> animationController;
    engine::Handle<GameOverviewControllerCustom> gameOverviewController;
    engine::Handle<engine::GameObject> stack;
    Marrowgate::Abstract::CardObjects deckCards;
    bool myTurn = false;
    Marrowgate::Abstract::CardObjects selectedCards;
    bool iAmDealer = false;
    bool iMadeLastMove = false;
    engine::Handle<engine::GameObject> timeLabel;
    bool gameFinished = false;
    bool enemyMove = false;
    bool hideCardsCalled = true;
    bool enemyMoveDone = true;
    float aspectRatio = 2.0F;
    bool isMaster = false;
    // Scene data: tells the online coordinator this table listens for deals, so a deal that came
    // before it is handed over.
    std::function<void()> announceListening;

    MultiPlayerGameController();

    void SetCards(engine::GameObject& cardsRoot);
    void StartNewGame();
    [[nodiscard]] int SecondsPlayed() const;
    // The match this table shows; none before StartNewGame.
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const;

    // IPlayerGameController
    void EnableCards(bool val) override;
    void SelectCard(engine::GameObject& card) override;
    void DirectCardClicked(engine::GameObject& card) override;
    void ShowDealerCoinFinished() override;
    void MoveDealerCoinFinished() override;
    void SetTurnArrow() override;
    void NextRound() override;
    void HideCardsCallback() override;
    void MakeCollectionMoveCallback() override;
    [[nodiscard]] Marrowgate::Abstract::CardObjects GetDeckCards() override { return deckCards; }
    [[nodiscard]] bool GetMyTurn() override { return myTurn; }
    void StackClicked() override;

    void OpponentSelectedCardsHandler(
        const EventManagement::OpponentSelectedCardsEvent& eventDetails);
    void SetGameCardsHandler(const EventManagement::GameEvents::SetGameCardsEvent& eventDetails);

    // The delayed "ShowAdCountdownView": the advert countdown when a full-screen advert loaded.
    void ShowAdCountdownView();

protected:
    void Wake() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    static engine::Routine DoEnemyMove(engine::Handle<MultiPlayerGameController> self,
                                       zumbra::rules::Move move);
    static engine::Routine SetGameCards(engine::Handle<MultiPlayerGameController> self);

    [[nodiscard]] Place_Controller* Place(std::size_t index) const;
    zumbra::rules::MatchEngine& Match();
    void StartClock();
    void PublishDeal(const zumbra::rules::Deal& deal);
    void DealOntoPlaces(const zumbra::rules::Deal& deal);
    bool TryApplyDeal();
    void TryStartReplay();
    void PlayEnemyMove(const zumbra::rules::Move& move);
    void OpenTurn(const zumbra::rules::AdvanceResult& step);
    void EndRound(const zumbra::rules::GameEnd& end);
    void RenderPlaces();
    void FinishGame();
    void ShowZumbraBanner();
    void MirrorCapture();
    void MirrorDeck();
    [[nodiscard]] float AreaHeight(const engine::Handle<engine::ui::RectTransform>& area) const;
    [[nodiscard]] float SafeAreaY() const;

    CardInput input_;
    engine::Handle<MatchClock> clock_;
    std::optional<RuntimeRandom> random_;
    std::optional<zumbra::rules::MatchEngine> engine_;
    // Received deals the engine does not expect yet, oldest first (at most a few).
    std::deque<zumbra::rules::Deal> pendingDeals_;
    // Received moves whose turn has not opened yet, oldest first: a game's last move and the
    // next game's first come in a row from the side that opens the next game, and the second may
    // arrive while the first is still replayed or the next deal is still awaited.
    std::deque<zumbra::rules::CardList> pendingMoves_;
    bool replaying_ = false;
    // The game whose advert countdown was scheduled (once per game).
    int adCountdownGame_ = 0;
};

}  // namespace Marrowgate::Controllers
