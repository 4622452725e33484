/*
 * Runs one device's side of an online match: the turn engine holds the rules and the state, and
 * this controller mirrors it onto the places and the event bus. The master's engine deals and the
 * deals are published; the other device queues received deals until its engine expects one.
 * Opponent moves are queued in the same way until the engine opens the opponent's turn. NextRound
 * and HideCardsCallback advance the engine within a game and between games, and OpenTurn settles
 * who may touch the cards. SetCards and isMaster must be in place before StartNewGame.
 */
#include "table/multiplayer/MultiPlayerGameController.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/Runtime.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/events/TableEvents.h"
#include "platform/PreferencesStore.h"
#include "table/animation/AnimationController.h"
#include "table/cards/CardController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/WireText.h"
#include "table/scene/TableMirror.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"

namespace Marrowgate::Controllers {

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using namespace TableMirror;
using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::Deal;
using zumbra::rules::DealKind;
using zumbra::rules::Next;
using zumbra::rules::Side;

// Deals that may wait for the engine at once: the next one and one more.
constexpr std::size_t MaxPendingDeals = 2;
// Moves that may wait for their turn at once: the next game's first move and one more.
constexpr std::size_t MaxPendingMoves = 2;

void Raise(const EventManagement::GameEvent& event) {
    EventManager::Instance().Raise(event);
}

void PlaySfx(Marrowgate::Enums::SfxType type) {
    Raise(EventManagement::GameEvents::PlaySfxEvent(type));
}

// A move text read strictly: every name must be a card's, or the move is none.
std::optional<CardList> ReadMove(const std::string& text) {
    CardList list;
    std::size_t start = 0;
    // The bound includes the end of the text, so a trailing comma is read as one more, empty name
    // and handed to FromName instead of being passed over.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        const auto card = Card::FromName(std::string_view(text).substr(start, end - start));
        if (!card) {
            return std::nullopt;
        }
        list.push_back(*card);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return list;
}

// A received deal's three texts, or why it cannot be played.
std::optional<Deal> ReadDeal(const EventManagement::GameEvents::SetGameCardsEvent& event,
                             std::string& fault) {
    const auto board = zumbra::rules::ReadDealText(event.DeckCards);
    const auto own = zumbra::rules::ReadDealText(event.PlayerCards);
    const auto theirs = zumbra::rules::ReadDealText(event.OpponentCards);
    if (!board || !own || !theirs) {
        fault = "not distinct deck numbers 0..39";
        return std::nullopt;
    }
    // A game's first deal brings 4 board cards and 3 for each hand; a later round brings 3 for
    // each hand and no board cards.
    const bool game = board->size() == 4 && own->size() == 3 && theirs->size() == 3;
    const bool round = board->empty() && own->size() == 3 && theirs->size() == 3;
    if (!game && !round) {
        fault = "wrong counts";
        return std::nullopt;
    }
    // Each text was read on its own above, so only this pass over all three lists finds a card
    // that stands in two of them.
    std::set<int> seen;
    for (const CardList* list : {&*board, &*own, &*theirs}) {
        for (const Card card : *list) {
            if (!seen.insert(card.DeckNumber()).second) {
                fault = "a card twice";
                return std::nullopt;
            }
        }
    }
    return Deal{*own, *board, *theirs};
}

}  // namespace

void MultiPlayerGameController::BecameActive() {
    auto& bus = EventManager::Instance();
    // The listeners are bound to this object, so BecameInactive has to remove the same two;
    // otherwise the bus would go on calling an inactive table.
    bus.AddListener(Listener<&MultiPlayerGameController::OpponentSelectedCardsHandler>(this));
    bus.AddListener(Listener<&MultiPlayerGameController::SetGameCardsHandler>(this));
}

void MultiPlayerGameController::BecameInactive() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(Listener<&MultiPlayerGameController::OpponentSelectedCardsHandler>(this));
    bus.RemoveListener(Listener<&MultiPlayerGameController::SetGameCardsHandler>(this));
}

void MultiPlayerGameController::SetCards(engine::GameObject& cardsRoot) {
    CardTableController::SetCards(cardsRoot);
    // Names stay in step with cards by index: a missing object gets an empty name instead of being
    // left out, and clearing first keeps a second call from doubling the list.
    cardNames.clear();
    for (const auto& card : cards) {
        cardNames.push_back(card.Get() != nullptr ? card->Name() : std::string());
    }
}

// Builds the engine on first use. The options are read from isMaster only then, so a later change
// of isMaster does not reach the engine. The random source is created first because the engine is
// constructed from it.
zumbra::rules::MatchEngine& MultiPlayerGameController::Match() {
    if (!engine_) {
        random_.emplace(GetRuntime().Rng());
        zumbra::rules::MatchOptions options;
        // Both devices give the cards left when nobody has captured to the master.
        options.nobody = isMaster ? Side::Player : Side::Opponent;
        options.dealsItself = isMaster;
        engine_.emplace(*random_, options);
    }
    return *engine_;
}

const zumbra::rules::MatchEngine* MultiPlayerGameController::Engine() const {
    return engine_ ? &*engine_ : nullptr;
}

void MultiPlayerGameController::StartNewGame() {
    // Input is closed before anything changes and stays closed until OpenTurn gives this device
    // the turn.
    input_.BeginMove();
    StartClock(0, false);
    for (std::size_t side : {PlayerPlace, EnemyPlace}) {
        if (Place_Controller* place = Place(side)) {
            place->SetCounters({});
        }
    }
    RefreshScores(places);
    SetCardValues();
    zumbra::rules::MatchEngine& match = Match();
    // The master opens the first game; the other device waits for the master's first deal.
    match.StartNewMatch(isMaster ? Side::Player : Side::Opponent);
    SetCardScales(GetRuntime(), places, exampleCard.Get(), aspectRatio);
    // Only the master has cards to lay out at this point. The other device's places are filled by
    // DealOntoPlaces once a deal has been received and accepted.
    if (isMaster) {
        PlaceTable(cards, places, match.CurrentTable());
        PublishDeal(match.LastDeal());
        hideCardsCalled = false;
    }
    MirrorDeck();
    SetPileCentres(GetRuntime(), places, stack.Get(), exampleCard.Get(), aspectRatio);
    myTurn = false;
    EnableCards(false);
    if (auto* header = gameOverviewController.Get()) {
        header->UpdateGameOverview();
    }
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->ShowDealerCoin());
    }
    // Comes last, when the engine has been started and can already say which deal it expects. The
    // callback may be unset.
    if (announceListening) {
        announceListening();
    }
}

void MultiPlayerGameController::MirrorDeck() {
    // Rebuilt from the engine's table instead of being edited card by card, so it cannot drift
    // from the engine. SetTurnArrow relies on its size.
    deckCards.clear();
    AppendObjects(cards, Match().CurrentTable().deckCards, deckCards);
}

void MultiPlayerGameController::PublishDeal(const Deal& deal) {
    // The three arguments are all deal texts, so a swapped pair would go unnoticed here and hand
    // cards to the wrong side.
    Raise(EventManagement::GameEvents::SendDeckCardsEvent(
        zumbra::rules::DealText(deal.boardCards), zumbra::rules::DealText(deal.enemyCards),
        zumbra::rules::DealText(deal.playerCards)));
}

// Puts the objects of a deal on their places. The engine must already have taken the deal, because
// MirrorDeck at the end reads the engine's table.
void MultiPlayerGameController::DealOntoPlaces(const Deal& deal) {
    const std::array<std::pair<std::size_t, const CardList*>, 3> dealt{
        {{PlayerPlace, &deal.playerCards},
         {BoardPlace, &deal.boardCards},
         {EnemyPlace, &deal.enemyCards}}};
    for (const auto& [side, list] : dealt) {
        Place_Controller* place = Place(side);
        for (const Card card : *list) {
            engine::GameObject* object = ObjectOf(cards, card).Get();
            // A card already on its place is skipped, so showing the same deal again adds nothing
            // twice.
            if (place != nullptr && object != nullptr && !place->Holds(*object)) {
                place->AddCard(*object);
            }
        }
        // Places are laid out again even when their list is empty, as the board's is in a round
        // deal.
        if (place != nullptr) {
            place->ResizeCards();
        }
    }
    MirrorDeck();
}

void MultiPlayerGameController::EnableCards(bool val) {
    GetRuntime().Log().Info(std::string("Enable Cards: ") + (val ? "True" : "False"));
    // A true only takes effect when no move is in flight; see the guard in CardInput.
    input_.EnableCards(val);
}

void MultiPlayerGameController::PlayerMoved(const CardObjects& moved) {
    enemyMove = false;
    std::vector<engine::Handle<engine::Component>> sent;
    for (const auto& object : moved) {
        sent.emplace_back(CardOf(object));
    }
    Raise(EventManagement::GameEvents::SendMoveEvent(std::move(sent)));
}

// Takes in a received move but does not yet judge whether it is legal. The move may have to wait,
// and it can only be checked against the table as it stands when its turn comes, which
// TryStartReplay does.
void MultiPlayerGameController::OpponentSelectedCardsHandler(
    const EventManagement::OpponentSelectedCardsEvent& eventDetails) {
    engine::LogSink& log = GetRuntime().Log();
    if (gameFinished) {
        log.Warning("Move dropped: the match is over");
        return;
    }
    const std::optional<CardList> moved = ReadMove(eventDetails.SelectedCards);
    if (!moved || moved->empty()) {
        log.Warning("Move dropped: not cards of this table");
        return;
    }
    // While a replay runs or moves wait, the open turn is the opponent's or none; an open turn
    // of this device's own means the opponent has not seen its last move.
    const zumbra::rules::MatchEngine& match = Match();
    if (match.Finished() || (match.TurnOpen() && match.Mover() == Side::Player)) {
        log.Warning("Move dropped: not the opponent's turn");
        return;
    }
    // With two moves already waiting a third is dropped, and the two keep their places.
    if (pendingMoves_.size() >= MaxPendingMoves) {
        log.Warning("Move dropped: too many moves waiting");
        return;
    }
    enemyMove = true;
    pendingMoves_.push_back(*moved);
    TryStartReplay();
}

// Starts the oldest waiting move if the opponent's turn is open. An illegal move is dropped and
// the next one tried; the first legal move sets replaying_, which ends the loop. Called when a
// move arrives and when OpenTurn opens the opponent's turn, so it does not matter which comes
// first.
void MultiPlayerGameController::TryStartReplay() {
    zumbra::rules::MatchEngine& match = Match();
    while (!replaying_ && !pendingMoves_.empty() && match.TurnOpen() &&
           match.Mover() == Side::Opponent) {
        const CardList moved = pendingMoves_.front();
        pendingMoves_.pop_front();
        const zumbra::rules::Table& table = match.CurrentTable();
        // The list does not say which card was played from the hand; FromCards works it out from
        // the opponent's hand. If it finds none, the move is refused as NoSuchHandCard.
        const auto move = zumbra::rules::Move::FromCards(moved, table.enemyCards);
        const zumbra::rules::MoveError error =
            move ? zumbra::rules::CheckMove(table, Side::Opponent, move->handCard, move->boardCards)
                 : zumbra::rules::MoveError::NoSuchHandCard;
        if (error != zumbra::rules::MoveError::None) {
            GetRuntime().Log().Warning(std::string("Move dropped: ") +
                                       zumbra::rules::ToString(error));
            continue;
        }
        // Set before the delay begins, so a move that arrives during it stays in the queue instead
        // of starting a second replay.
        replaying_ = true;
        enemyMoveDone = false;
        selectedCards.clear();
        AppendObjects(cards, move->Cards(), selectedCards);
        StartRoutine(DoEnemyMove(this, *move));
    }
}

// The move is taken by value, so it outlives the caller's local during the delay. The table may go
// away in that time, so the handle is tested again after the wait.
engine::Routine MultiPlayerGameController::DoEnemyMove(
    engine::Handle<MultiPlayerGameController> self, zumbra::rules::Move move) {
    if (!self) {
        co_return;
    }
    self->GetRuntime().Log().Info("Do Enemy Move");
    co_await engine::WaitGameSeconds(EnemyMoveDelaySeconds);
    if (self) {
        self->PlayEnemyMove(move);
    }
}

void MultiPlayerGameController::PlayEnemyMove(const zumbra::rules::Move& move) {
    const zumbra::rules::MoveOutcome outcome = Match().Play(Side::Opponent, move);
    // Cleared whether or not the engine accepted the move, so a refused one does not block those
    // that follow.
    replaying_ = false;
    enemyMoveDone = true;
    if (!outcome.Ok() || Place(BoardPlace) == nullptr || Place(EnemyPlace) == nullptr ||
        animationController.Get() == nullptr) {
        GetRuntime().Log().Warning(std::string("Move dropped: ") +
                                   zumbra::rules::ToString(outcome.error));
        return;
    }
    ShowOpponentMove(move, outcome);
}

void MultiPlayerGameController::SetGameCardsHandler(
    const EventManagement::GameEvents::SetGameCardsEvent& eventDetails) {
    engine::LogSink& log = GetRuntime().Log();
    // The master's engine makes the deals, so a received one would compete with its own.
    if (isMaster) {
        log.Warning("Deal dropped: the match master deals itself");
        return;
    }
    if (gameFinished) {
        log.Info("Deal dropped: the match is over");
        return;
    }
    std::string fault;
    std::optional<Deal> deal = ReadDeal(eventDetails, fault);
    if (!deal) {
        log.Warning("Deal dropped: " + fault);
        return;
    }
    if (pendingDeals_.size() >= MaxPendingDeals) {
        log.Warning("Deal dropped: too many deals waiting");
        return;
    }
    pendingDeals_.push_back(std::move(*deal));
    // Each accepted deal starts one attempt at the end of the frame. If the engine is not ready
    // for it, the deal stays queued and NextRound tries again.
    StartRoutine(SetGameCards(this));
}

engine::Routine MultiPlayerGameController::SetGameCards(
    engine::Handle<MultiPlayerGameController> self) {
    co_await engine::EndOfFrame();
    if (self) {
        self->TryApplyDeal();
    }
}

// Applies at most one waiting deal and returns true if it did. Nothing is taken from the queue
// while the engine expects no deal, so an early deal is kept.
bool MultiPlayerGameController::TryApplyDeal() {
    zumbra::rules::MatchEngine& match = Match();
    while (!pendingDeals_.empty() && !gameFinished) {
        const std::optional<DealKind> expected = match.ExpectedDeal();
        if (!expected) {
            return false;
        }
        const Deal deal = pendingDeals_.front();
        pendingDeals_.pop_front();
        const DealKind kind = deal.boardCards.empty() ? DealKind::Round : DealKind::Game;
        // A deal of the wrong kind is discarded, not put back: if the engine waits for a round and
        // the queue holds a game and then a round, the game is dropped and the round applied.
        if (kind != *expected) {
            GetRuntime().Log().Warning("Deal dropped: not the deal this table waits for");
            continue;
        }
        const zumbra::rules::DealError error = match.ApplyDeal(deal);
        if (error != zumbra::rules::DealError::None) {
            GetRuntime().Log().Warning(std::string("Deal dropped: ") +
                                       zumbra::rules::ToString(error));
            continue;
        }
        GetRuntime().Log().Info("RECIEVE Set Cards: " + zumbra::rules::DealText(deal.boardCards));
        // Runs after ApplyDeal has succeeded, so a refused deal leaves the places as they were.
        DealOntoPlaces(deal);
        // Only a new game resets the counters from the engine and allows the cards to be put away
        // again; a round deal leaves both alone.
        if (kind == DealKind::Game) {
            MirrorCounters(places, match.CurrentTable());
            RefreshScores(places);
            hideCardsCalled = false;
        }
        enemyMove = false;
        RenderPlaces();
        return true;
    }
    return false;
}

void MultiPlayerGameController::ShowDealerCoinFinished() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->MoveDealerCoin(iAmDealer));
    }
}

void MultiPlayerGameController::MoveDealerCoinFinished() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->RenderPlaces());
    }
}

// Sets the header's arrow from myTurn, except at two moments when it is left as it is: when the
// deck and both hands are empty, and when a game has just been dealt.
void MultiPlayerGameController::SetTurnArrow() {
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* board = Place(BoardPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    GameOverviewControllerCustom* header = gameOverviewController.Get();
    if (hand == nullptr || board == nullptr || enemy == nullptr || header == nullptr) {
        return;
    }
    const std::size_t mine = hand->Cards().size();
    const std::size_t theirs = enemy->Cards().size();
    if (deckCards.empty() && mine == 0 && theirs == 0) {
        return;
    }
    // The picture of a fresh game: 40 cards less 4 on the board and 3 in each hand leave 30 in the
    // deck.
    if (deckCards.size() == 30 && mine == 3 && theirs == 3 && board->Cards().size() == 4) {
        return;
    }
    header->SetTurnArrow(!myTurn);
}

// Moves the match on by one step and shows the result. A finished match, or a missing hand place,
// returns early and does not ask the engine.
void MultiPlayerGameController::NextRound() {
    engine::LogSink& log = GetRuntime().Log();
    log.Info("Next Round");
    RefreshScores(places);
    selectedCards.clear();
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    GameOverviewControllerCustom* header = gameOverviewController.Get();
    if (hand == nullptr || enemy == nullptr || gameFinished) {
        return;
    }
    // adCountdownGame_ remembers the game number, so repeated calls with both hands still full
    // schedule the countdown once.
    if (header != nullptr && header->Game == 1 && header->Round == 1 && hand->Cards().size() == 3 &&
        enemy->Cards().size() == 3 && adCountdownGame_ != header->Game) {
        adCountdownGame_ = header->Game;
        ScheduleAdCountdown(*this);
    }
    zumbra::rules::MatchEngine& match = Match();
    // While a deal is outstanding the engine is not advanced. If none is waiting yet, input stays
    // closed and the routine started by SetGameCardsHandler applies the deal when it arrives.
    if (match.ExpectedDeal()) {
        myTurn = false;
        EnableCards(false);
        TryApplyDeal();
    } else {
        const zumbra::rules::AdvanceResult step = match.Advance();
        switch (step.next) {
            case Next::PlayerTurn:
            case Next::OpponentTurn:
                OpenTurn(step);
                break;
            // The engine has dealt the round itself, so its last deal is sent to the other device
            // and then laid onto the local places.
            case Next::RoundDealt: {
                log.Info("Distribute New Cards");
                PlaySfx(Marrowgate::Enums::SfxType::DealCard);
                const Deal deal = match.LastDeal();
                PublishDeal(deal);
                DealOntoPlaces(deal);
                RenderPlaces();
                break;
            }
            // The engine has only now begun to wait for a deal, and one that arrived early may
            // already be in the queue.
            case Next::DealNeeded:
                myTurn = false;
                EnableCards(false);
                TryApplyDeal();
                break;
            case Next::GameOver:
                log.Info("End Round");
                EndRound(step.end);
                break;
            default:
                log.Error(std::string("Online table: the turn engine answered ") +
                          zumbra::rules::ToString(step.next));
                break;
        }
    }
    log.Info("Next Round End");
    if (header != nullptr) {
        header->UpdateGameOverview();
    }
}

// Gives the turn to the side the engine named. The selection is emptied for either side, so no
// cards carry over from the previous turn.
void MultiPlayerGameController::OpenTurn(const zumbra::rules::AdvanceResult& step) {
    const bool mine = step.next == Next::PlayerTurn;
    if (mine != myTurn) {
        GetRuntime().Log().Warning(std::string("Change My Turn: ") + (mine ? "True" : "False"));
    }
    myTurn = mine;
    selectedCards.clear();
    if (myTurn) {
        // Moves still waiting were meant for an opponent's turn that is not open, so they are
        // dropped, with one warning for each.
        for (std::size_t i = 0; i < pendingMoves_.size(); ++i) {
            GetRuntime().Log().Warning("Move dropped: not the opponent's turn");
        }
        pendingMoves_.clear();
        // Must come before EnableCards(true), which would otherwise leave all cards off because a
        // move is still marked as in flight.
        input_.EndMove();
        EnableCards(true);
        return;
    }
    input_.BeginMove();
    EnableCards(false);
    // The opponent's move may have arrived before this turn opened; if so, it starts here.
    TryStartReplay();
}

void MultiPlayerGameController::HideCardsCallback() {
    GetRuntime().Log().Info("Hide Cards Callback");
    // When the cards are not put away the engine is not advanced, so a call that comes at the
    // wrong time changes nothing further here.
    if (!PutCardsAway()) {
        return;
    }
    hideCardsCalled = true;
    zumbra::rules::MatchEngine& match = Match();
    const zumbra::rules::AdvanceResult step = match.Advance();
    if (step.next == Next::MatchOver) {
        FinishGame();
        return;
    }
    // The device whose engine deals gets GameDealt and publishes the new game. The other gets
    // DealNeeded and goes on with the places as they are; its deal is applied later through
    // TryApplyDeal.
    if (step.next == Next::GameDealt) {
        const Deal deal = match.LastDeal();
        PublishDeal(deal);
        DealOntoPlaces(deal);
        hideCardsCalled = false;
    } else if (step.next != Next::DealNeeded) {
        GetRuntime().Log().Error(
            std::string("Online table: between games the turn engine answered ") +
            zumbra::rules::ToString(step.next));
        return;
    }
    MirrorCounters(places, match.CurrentTable());
    RefreshScores(places);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            place->ResizeCards();
        }
    }
    if (auto* header = gameOverviewController.Get()) {
        header->UpdateGameOverview();
        header->NextRound();
    }
    // While a deal is still expected no turn is open to this device, so myTurn is false; otherwise
    // the engine's mover decides.
    myTurn = match.ExpectedDeal() ? false : match.Mover() == Side::Player;
    PlaySfx(Marrowgate::Enums::SfxType::DealCard);
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->MoveDealerCoin(!myTurn));
    }
}

// Both queues are emptied so that nothing received earlier is left to be played after the end.
// Without a preferences store the form is given an empty opponent name.
void MultiPlayerGameController::FinishGame() {
    EndMatch();
    pendingDeals_.clear();
    pendingMoves_.clear();
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    ShowFinishForm(preferences != nullptr ? preferences->GetString("OpponentName", "")
                                          : std::string());
}

}  // namespace Marrowgate::Controllers
