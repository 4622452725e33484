/*
 * Drives a match from turn to turn by exchanging documents. initGame checks the opened document
 * and resumes the engine from it; NextRound then replays a waiting opponent's move or advances the
 * engine, and TurnGiven opens the player's input or starts polling. A played move goes into the
 * documents and out through HandOver, while an accepted answer goes through doEnemyMove. After a
 * game, HideCardsCallback takes the opponent's deal or makes a new one. The flags myTurn and init
 * decide whether a new deal is also sent, polling_ and awaitingAnswer_ admit one request at a
 * time, and failed_ stops play.
 */
#include "table/olderonline/MultiPlayerGame_Controller.h"

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/CardController.h"
#include "table/older/GameOverviewController.h"
#include "table/older/ReturnToMainMenu.h"
#include "table/olderonline/MatchDocumentReader.h"
#include "table/olderonline/Sync_Controller.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Deck.h"

namespace {

using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::Next;
using zumbra::rules::Side;

constexpr std::size_t PlayerPlace = 0;
constexpr std::size_t EnemyPlace = 2;
// Drawing orders of the opponent's waiting move, above everything while it is replayed.
constexpr Brontix::CardDrawingOrders ReplayOrders{108, 107, 106, 105, 104};

void PlaySfx(engine::Runtime& runtime, Marrowgate::Enums::SfxType type) {
    runtime.Get<Marrowgate::EventManagement::EventManager>().Raise(
        Marrowgate::EventManagement::GameEvents::PlaySfxEvent(type));
}

// A "nextRound" is the next game's deal: it can only come with the move that ends this game.
bool EndsTheGame(zumbra::rules::Table table, const std::optional<CardList>& move) {
    if (move && !move->empty()) {
        const CardList& cards = *move;
        if (!zumbra::rules::PlayMove(table, Side::Opponent, cards.front(),
                                     std::span(cards).subspan(1))
                 .Ok()) {
            return false;
        }
    }
    return table.GameOver();
}

}  // namespace

// The engine's number wins once an engine exists. Before that, as with a finished document that
// never gets an engine, the header's number is used, and 1 if there is no header either.
int MultiPlayerGame_Controller::getGame() const {
    if (const auto* engine = Engine()) {
        return engine->Game();
    }
    const auto* header = Header();
    return header != nullptr ? header->Game : 1;
}

std::string MultiPlayerGame_Controller::getDealerPlayFabId() const {
    return iAmDealer ? playerPlayFabId : opponentPlayFabId;
}

// Without an engine the table part stays at its defaults, but the ids, dealer and game number are
// still filled in. The dealer follows iAmDealer at the moment of the call, so that flag must be up
// to date before a document is built.
MatchDocumentSource MultiPlayerGame_Controller::DocumentSource() const {
    const auto* engine = Engine();
    MatchDocumentSource source =
        engine != nullptr ? SourceOfTable(engine->CurrentTable()) : MatchDocumentSource{};
    source.playedCards = playedCards;
    source.iMadeLastMove = iMadeLastMove;
    source.playerPlayFabId = playerPlayFabId;
    source.opponentPlayFabId = opponentPlayFabId;
    source.dealerPlayFabId = getDealerPlayFabId();
    source.game = getGame();
    return source;
}

// Callers must return straight after this call: it marks the table as failed but does not unwind
// the step that was running.
void MultiPlayerGame_Controller::Refuse(const std::string& what) {
    GetRuntime().Log().Error("Older online table: " + what + "; not played");
    showConnectionError();
}

void MultiPlayerGame_Controller::showConnectionError() {
    // Nothing here sets failed_ back to false, so the stop is final for this table. Clearing
    // polling_ makes a routine still in its wait end without asking, and clearing awaitingAnswer_
    // makes a late answer be dropped.
    failed_ = true;
    polling_ = false;
    awaitingAnswer_ = false;
    Input().BeginMove();
    EnableCards(false);
    if (auto* box = backArrow ? backArrow->GetComponent<engine::HitBox>() : nullptr) {
        box->SetEnabled(false);
    }
    GetRuntime().Get<Marrowgate::EventManagement::EventManager>().Raise(
        Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
}

void MultiPlayerGame_Controller::initGame() {
    Input().BeginMove();
    const MatchDocumentRead read = ReadMatchDocument(game);
    if (!read.document) {
        Refuse("the opened match document is refused (" + read.error + ")");
        return;
    }
    const OpenedMatchDocument& document = *read.document;
    Brontix::GameOverviewController* header = Header();
    // A finished match needs no engine. Its totals are put into the places first because
    // finishGame reads them from there, and the false argument keeps the result from being sent
    // again.
    if (document.finished) {
        if (Place_Controller* hand = Place(PlayerPlace)) {
            hand->TotalScore = document.PlayerTotal();
        }
        if (Place_Controller* enemy = Place(EnemyPlace)) {
            enemy->TotalScore = document.EnemyTotal();
        }
        highlightWinningScoreIcons();
        if (header != nullptr) {
            header->HideAnnouncementBanner();
        }
        finishGame(false);
        return;
    }
    if (document.nextRound && !EndsTheGame(document.table, document.move)) {
        Refuse("the opened document's \"nextRound\" comes before its game has ended");
        return;
    }
    zumbra::rules::MatchState state;
    state.table = document.table;
    state.table.lastCapturer = document.iMadeLastMove ? Side::Player : Side::Opponent;
    // A waiting "nextRound" means the move in this document ends the game and the opponent has
    // already dealt the next one. The player then gets no turn in this game, even if "turn" names
    // them.
    const bool turnIsMine = document.turn == playerPlayFabId && !document.nextRound;
    // The opponent's waiting move is the engine's first turn; the player's turn follows it.
    state.turn = !document.move && turnIsMine;
    state.game = document.game;
    if (!document.playedCards.empty()) {
        Refuse("the opened document holds played cards outside the table");
        return;
    }
    MakeEngine({.nobody = Side::Opponent, .dealsItself = true, .dealsLastMoverFirst = true});
    if (auto refused = MutableEngine()->Resume(state)) {
        Refuse("the opened document cannot be played (" + *refused + ")");
        return;
    }
    // An embedded opponent's view marks a game whose first move is still to be made by this
    // player. The whole document is kept because AddFirstMoveOfRound later reads "enemyGameInfo"
    // and "move1" from it, and the flag sends the next own move down that path.
    if (document.enemyGameInfo) {
        if (auto* sync = sync_Controller.Get()) {
            sync->SetNextRound(game);
        }
        firstMoveOfRound = true;
    }
    nextRoundJSON = document.nextRound;
    playedCards = document.playedCards;
    setCardValues();
    SetCardScales();
    MirrorTable();
    MirrorCounters();
    SetPileCentres();
    // Only stored here; NextRound takes it out and replays it.
    enemyInitMove = document.move;
    myTurn = turnIsMine;
    iAmDealer = document.dealer == playerPlayFabId;
    iMadeLastMove = document.iMadeLastMove;
    if (header != nullptr) {
        header->Game = document.game;
        header->UpdateGameOverview();
    }
    Animation_Controller* animations = animation_Controller.Get();
    if (animations == nullptr) {
        GetRuntime().Log().Error("Older online table: no animation controller; the match waits");
        return;
    }
    if (header != nullptr && header->AnnouncementBanner() != nullptr) {
        StartRoutine(animations->ShowAnnouncementBanner(*header->AnnouncementBanner()));
    }
    StartRoutine(animations->showDealerCoin());
}

void MultiPlayerGame_Controller::ShowDealerCoinFinished() {
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(iAmDealer));
    }
}

// The header receives true when the opponent is to move. The arrow is left as it was once the game
// is over and on an untouched deal, where 30 cards in the deck, 3 in each hand and 4 on the board
// make up all 40.
void MultiPlayerGame_Controller::SetTurnArrow() {
    const auto* engine = Engine();
    Brontix::GameOverviewController* header = Header();
    if (engine == nullptr || header == nullptr) {
        return;
    }
    const zumbra::rules::Table& table = engine->CurrentTable();
    const bool gameOver = table.GameOver();
    const bool freshDeal = table.deckCards.size() == 30 && table.playerCards.size() == 3 &&
                           table.enemyCards.size() == 3 && table.boardCards.size() == 4;
    if (!gameOver && !freshDeal) {
        header->SetTurnArrow(!myTurn);
    }
}

void MultiPlayerGame_Controller::NextRound() {
    zumbra::rules::MatchEngine* engine = MutableEngine();
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    Brontix::GameOverviewController* header = Header();
    if (engine == nullptr || hand == nullptr || enemy == nullptr || failed_) {
        return;
    }
    highlightWinningScoreIcons();
    if (hand->Cards().size() == 3 && enemy->Cards().size() == 3 && header != nullptr &&
        header->Game == 1 && header->Round == 1) {
        Marrowgate::Controllers::ScheduleAdCountdown(*this);
    }
    if (enemyInitMove) {
        CardList move = std::move(*enemyInitMove);
        enemyInitMove.reset();
        // Whatever init holds, myTurn && !init is false after this line, so if the replayed move
        // empties the hands, distributeNewCards will not send documents for a move this player did
        // not make.
        myTurn = init;
        // The engine was resumed with the turn on the opponent's side whenever a move was waiting,
        // so any other step means that engine and document disagree.
        if (engine->Advance().next != Next::OpponentTurn) {
            Refuse("the opponent's waiting move has no turn to be played in");
            return;
        }
        for (const Card card : move) {
            if (engine::GameObject* object = CardObject(card)) {
                if (auto* controller = object->GetComponent<Brontix::CardController>()) {
                    controller->SetDrawingOrders(ReplayOrders);
                    controller->SetSortingLayer("CardLayer");
                }
            }
        }
        doEnemyMove(std::move(move));
        return;
    }
    FollowStep(engine->Advance());
}

void MultiPlayerGame_Controller::TurnGiven(bool playerTurn) {
    selectedCards.clear();
    if (playerTurn) {
        GiveTurnToPlayer();
        return;
    }
    // Reached when the first turn after opening belongs to the opponent. The opponent's view is
    // otherwise built when the player's turn opens, so it is built here once and init is cleared.
    if (init) {
        init = false;
        if (auto* sync = sync_Controller.Get()) {
            sync->SetEnemyGameInfo();
        }
    }
    myTurn = false;
    Input().BeginMove();
    EnableCards(false);
    searchForEnemyMove();
}

void MultiPlayerGame_Controller::GiveTurnToPlayer() {
    init = false;
    myTurn = true;
    Input().EndMove();
    EnableCards(true);
    // The view is built before the player moves, and the move is added to it afterwards; building
    // it after the move would describe a table on which the move had already happened.
    if (auto* sync = sync_Controller.Get()) {
        sync->SetEnemyGameInfo();
    }
}

void MultiPlayerGame_Controller::OwnMovePlayed(const zumbra::rules::Move& move) {
    lastOwnMove_ = move.Cards();
    // Despite its name, the flag records who captured last, not who moved last.
    iMadeLastMove = Engine()->LastCapturer() == Side::Player;
    // When this move empties both hands, the documents wait. If another round follows,
    // distributeNewCards sends them with the new cards in them; if the game is over, DealNextGame
    // or finishGame sends the move instead.
    if (!Engine()->CurrentTable().HandsEmpty()) {
        UpdateDocuments();
    }
}

void MultiPlayerGame_Controller::UpdateDocuments() {
    Sync_Controller* sync = sync_Controller.Get();
    if (sync == nullptr) {
        GetRuntime().Log().Error("Older online table: no document builder; nothing handed on");
        return;
    }
    // The flag is used up by one move. The first move of a new game is built on the view kept in
    // the next game's document; later moves only replace the move in the current opponent's view.
    if (firstMoveOfRound) {
        firstMoveOfRound = false;
        sync->AddFirstMoveOfRound(lastOwnMove_);
    } else {
        sync->AddMoveToEnemyGameInfo(lastOwnMove_);
    }
    sync->SetPlayerGameInfo();
    HandOver();
}

void MultiPlayerGame_Controller::HandOver() {
    const Sync_Controller* sync = sync_Controller.Get();
    OlderOnlineTableService* client = menuPlayFab_Controller.Get();
    if (sync == nullptr || client == nullptr) {
        GetRuntime().Log().Error("Older online table: no older online client; nothing handed on");
        return;
    }
    client->makeMove(opponentPlayFabId, playerPlayFabId, sync->PlayerGameInfo(),
                     sync->EnemyGameInfo(), *this);
}

void MultiPlayerGame_Controller::searchForEnemyMove() {
    // One search at a time: polling_ stays true through the wait and the request until the answer
    // clears it, so a second call starts no parallel routine.
    if (polling_ || failed_) {
        return;
    }
    polling_ = true;
    StartRoutine(SearchForEnemyMove(this));
}

// Static and given a handle because the table may be destroyed during the wait. The handle and
// both flags are looked at again after the wait, since the match may have ended or failed in the
// meantime.
engine::Routine MultiPlayerGame_Controller::SearchForEnemyMove(
    engine::Handle<MultiPlayerGame_Controller> self) {
    co_await engine::WaitGameSeconds(PollSeconds);
    MultiPlayerGame_Controller* table = self.Get();
    if (table == nullptr || !table->polling_ || table->failed_) {
        co_return;
    }
    OlderOnlineTableService* client = table->menuPlayFab_Controller.Get();
    if (client == nullptr) {
        table->GetRuntime().Log().Error("Older online table: no older online client to ask");
        table->polling_ = false;
        co_return;
    }
    // Set before the request, so that an answer delivered inside the call itself is still
    // accepted.
    table->awaitingAnswer_ = true;
    client->getGameInfos(table->opponentPlayFabId, table->playerPlayFabId, *table);
}

void MultiPlayerGame_Controller::searchForEnemyMoveCallback(const platform::Json& gameInfos) {
    if (!awaitingAnswer_ || failed_) {
        GetRuntime().Log().Warning("Older online table: an answer nobody asked for; dropped");
        return;
    }
    awaitingAnswer_ = false;
    // Cleared before the turn is examined; otherwise searchForEnemyMove below would return at its
    // own guard and the polling would stop.
    polling_ = false;
    const MatchDocumentRead read = ReadMatchDocument(gameInfos);
    if (!read.document) {
        Refuse("the opponent's answer is refused (" + read.error + ")");
        return;
    }
    const OpenedMatchDocument& answer = *read.document;
    if (answer.turn != playerPlayFabId) {
        searchForEnemyMove();
        return;
    }
    const zumbra::rules::MatchEngine* engine = Engine();
    if (!answer.move) {
        Refuse("the opponent's answer gives the player the turn without a move");
        return;
    }
    // From here on the answer is held against the live table: an opponent's turn must be open, the
    // move must fit, and a next game may only come with a move that ends this one. Nothing is
    // stored or played until all of these hold.
    if (engine == nullptr || !engine->TurnOpen() || engine->Mover() != Side::Opponent) {
        Refuse("the opponent's answer comes while no turn of the opponent is open");
        return;
    }
    if (const auto fault = OpponentMoveFault(engine->CurrentTable(), *answer.move)) {
        Refuse("the opponent's move does not fit this table (" + *fault + ")");
        return;
    }
    if (answer.nextRound && !EndsTheGame(engine->CurrentTable(), answer.move)) {
        Refuse("the opponent's \"nextRound\" comes before this game has ended");
        return;
    }
    // Assigned even when empty, which leaves HideCardsCallback with the deal of the latest
    // accepted answer or none.
    nextRoundJSON = answer.nextRound;
    doEnemyMove(*answer.move);
}

void MultiPlayerGame_Controller::doEnemyMove(CardList move) {
    selectedCards.clear();
    // The objects keep the order of the move, hand card first.
    for (const Card card : move) {
        selectedCards.push_back(CardObject(card));
    }
    StartRoutine(DoEnemyMove(this));
}

engine::Routine MultiPlayerGame_Controller::DoEnemyMove(
    engine::Handle<MultiPlayerGame_Controller> self) {
    co_await engine::WaitGameSeconds(EnemyMoveDelaySeconds);
    MultiPlayerGame_Controller* table = self.Get();
    if (table == nullptr || table->failed_) {
        co_return;
    }
    const zumbra::rules::MoveOutcome outcome = table->PlayOpponentMove();
    if (!outcome.Ok()) {
        table->Refuse(std::string("the engine refused the opponent's move (") +
                      zumbra::rules::ToString(outcome.error) + ")");
        co_return;
    }
    table->iMadeLastMove = table->Engine()->LastCapturer() == Side::Player;
}

void MultiPlayerGame_Controller::distributeNewCards() {
    MirrorRoundDeal();
    // myTurn is still true when the player's own move emptied the hands, because TurnGiven has not
    // run yet. The move was held back by OwnMovePlayed and goes out now, after the deal, so that
    // the own view contains the new cards. After an opponent's move the deal is only shown.
    if (myTurn && !init) {
        if (auto* sync = sync_Controller.Get()) {
            sync->AddMoveToEnemyGameInfo(lastOwnMove_);
            sync->SetPlayerGameInfo();
            HandOver();
        }
    }
    renderPlaces();
}

void MultiPlayerGame_Controller::HideCardsCallback() {
    PutCardsAway();
    playedCards.clear();
    if (Engine() == nullptr || failed_) {
        return;
    }
    // A stored deal means the opponent's move ended the game and the next one is already laid out;
    // dealing here as well would give the two devices different cards.
    if (nextRoundJSON) {
        TakeOpponentsDeal();
    } else {
        DealNextGame();
    }
}

void MultiPlayerGame_Controller::TakeOpponentsDeal() {
    zumbra::rules::MatchEngine* engine = MutableEngine();
    const zumbra::rules::Table& now = engine->CurrentTable();
    myTurn = false;
    // The match end is tested before the deal is read, so a deal that arrives with the deciding
    // move is discarded.
    if (zumbra::rules::IsMatchOver(now.playerScores.totalScore, now.enemyScores.totalScore)) {
        nextRoundJSON.reset();
        engine->Advance();
        finishGame(true);
        return;
    }
    const MatchDocumentRead read = ReadMatchDocument(*nextRoundJSON);
    nextRoundJSON.reset();
    if (!read.document || read.document->finished) {
        Refuse("the opponent's next game cannot be read (" + read.error + ")");
        return;
    }
    const OpenedMatchDocument& deal = *read.document;
    zumbra::rules::MatchState state;
    state.table = deal.table;
    // The scores and the last capturer come from this device's engine and overwrite those in the
    // opponent's document. The game number is likewise counted on from the engine, so game 2 is
    // followed by 3 whatever the document says.
    state.table.playerScores = now.playerScores;
    state.table.enemyScores = now.enemyScores;
    zumbra::rules::SetScoresToZero(state.table.playerScores);
    zumbra::rules::SetScoresToZero(state.table.enemyScores);
    state.table.lastCapturer = now.lastCapturer;
    // If the deal already holds the opponent's first move, the engine starts on the opponent's
    // side and NextRound replays that move; without one the player opens.
    state.turn = !deal.move;
    state.game = engine->Game() + 1;
    if (!deal.playedCards.empty()) {
        Refuse("the opponent's next game holds played cards outside the table");
        return;
    }
    if (auto refused = engine->Resume(state)) {
        Refuse("the opponent's next game cannot be played (" + *refused + ")");
        return;
    }
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    iAmDealer = false;
    init = false;
    MirrorNewGame();
    enemyInitMove = deal.move;
    selectedCards.clear();
    AnnounceNewGame();
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(false));
    }
}

void MultiPlayerGame_Controller::DealNextGame() {
    zumbra::rules::MatchEngine* engine = MutableEngine();
    const zumbra::rules::AdvanceResult next = engine->Advance();
    // Set because the next own move opens the new game and must be combined with the document that
    // SetNewRound stores below.
    firstMoveOfRound = true;
    if (!TakeNewGame(next)) {
        return;
    }
    // Switched before SetNewRound, since the dealer's id in a document is derived from this flag.
    // lastOwnMove_ is still the move that ended the previous game, and this handover is the one
    // that delivers it.
    iAmDealer = !iAmDealer;
    if (auto* sync = sync_Controller.Get()) {
        sync->SetNewRound(lastOwnMove_);
        HandOver();
    }
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(iAmDealer));
    }
    myTurn = false;
    AnnounceNewGame();
}

void MultiPlayerGame_Controller::finishGame(bool firstTimeOfFinish) {
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    const int mine = hand != nullptr ? hand->TotalScore : 0;
    const int theirs = enemy != nullptr ? enemy->TotalScore : 0;
    polling_ = false;
    // A match reopened after its end skips this block and only shows the form.
    if (firstTimeOfFinish) {
        Sync_Controller* sync = sync_Controller.Get();
        platform::Json enemyGameInfo = platform::Json::object();
        // SetNewRound gives the dealer the first turn, so a player who did not deal made the
        // closing move, and the opponent has yet to receive it. A dealer sends an empty object
        // instead.
        if (!iAmDealer && sync != nullptr) {
            sync->AddMoveToEnemyGameInfo(lastOwnMove_);
            enemyGameInfo = sync->EnemyGameInfo();
        }
        if (OlderOnlineTableService* client = menuPlayFab_Controller.Get()) {
            client->finishGame(opponentPlayFabId, playerPlayFabId,
                               matchdocument::ResultDocument(opponentPlayFabId, mine, theirs),
                               enemyGameInfo, myTurn, firstTimeOfFinish, *this);
        } else {
            GetRuntime().Log().Error(
                "Older online table: no older online client; the result "
                "is not handed on");
        }
    }
    ShowFinishForm(enemyName, mine, theirs, firstTimeOfFinish);
}

void MultiPlayerGame_Controller::finishFormBackButtonClicked() {
    Brontix::ReturnToMainMenu(GetRuntime(), "Older online table", false);
}

void MultiPlayerGame_Controller::finishFormRematchButtonClicked() {
    // The offer is made before the return to the menu, while the table is still there to be passed
    // along; without a client the button only leads back.
    if (OlderOnlineTableService* client = menuPlayFab_Controller.Get()) {
        client->OfferRematch(playerPlayFabId, opponentPlayFabId, *this);
    }
    Brontix::ReturnToMainMenu(GetRuntime(), "Older online table", false);
}

void MultiPlayerBackArrowController::Released() {
    Brontix::BackArrowReleased(GetRuntime(), false);
}
