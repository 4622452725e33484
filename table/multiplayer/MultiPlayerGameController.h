#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "table/rules/MatchEngine.h"
#include "table/shared/CardTableController.h"
#include "table/singleplayer/RuntimeRandom.h"

namespace Marrowgate::Controllers {

class GameOverviewControllerCustom;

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
class MultiPlayerGameController : public CardTableController {
public:
    static constexpr double EnemyMoveDelaySeconds = 1.0;

    std::vector<std::string> cardNames;
    engine::Handle<GameOverviewControllerCustom> gameOverviewController;
    bool iAmDealer = false;
    bool enemyMove = false;
    bool hideCardsCalled = true;
    bool enemyMoveDone = true;
    bool isMaster = false;
    // Scene data: tells the online coordinator this table listens for deals, so a deal that came
    // before it is handed over.
    std::function<void()> announceListening;

    void SetCards(engine::GameObject& cardsRoot);
    void StartNewGame();
    // The match this table shows; none before StartNewGame.
    [[nodiscard]] const zumbra::rules::MatchEngine* Engine() const;

    // IPlayerGameController
    void EnableCards(bool val) override;
    void ShowDealerCoinFinished() override;
    void MoveDealerCoinFinished() override;
    void SetTurnArrow() override;
    void NextRound() override;
    void HideCardsCallback() override;

    void OpponentSelectedCardsHandler(
        const EventManagement::OpponentSelectedCardsEvent& eventDetails);
    void SetGameCardsHandler(const EventManagement::GameEvents::SetGameCardsEvent& eventDetails);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    zumbra::rules::MatchEngine& Match() override;
    // The player's move goes to the other device.
    void PlayerMoved(const Marrowgate::Abstract::CardObjects& moved) override;

private:
    static engine::Routine DoEnemyMove(engine::Handle<MultiPlayerGameController> self,
                                       zumbra::rules::Move move);
    static engine::Routine SetGameCards(engine::Handle<MultiPlayerGameController> self);

    void PublishDeal(const zumbra::rules::Deal& deal);
    void DealOntoPlaces(const zumbra::rules::Deal& deal);
    bool TryApplyDeal();
    void TryStartReplay();
    void PlayEnemyMove(const zumbra::rules::Move& move);
    void OpenTurn(const zumbra::rules::AdvanceResult& step);
    void FinishGame();
    void MirrorDeck();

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
