/*
 * Runs a match as a state machine on phase_. StartNewMatch or Resume sets up the table; StepOnce
 * then makes one turn decision, deal or scoring per call and sets the phase for the next. Play
 * leaves AwaitingMove and ApplyDeal leaves AwaitingDeal, both back to Advancing, where the hands
 * and the deck decide what follows. The listeners run inside these calls, after the state has
 * changed.
 */
#include "table/rules/MatchEngine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "table/rules/ComputerOpponent.h"
#include "table/rules/Deck.h"

namespace zumbra::rules {

namespace {

// Uses one bit per deck number, and 40 numbers fit in 64 bits. Passing the same `seen` for several
// lists also finds a card repeated across them. It stops at the first repeat, leaving the bits set
// so far.
bool MarkCards(std::span<const Card> cards, std::uint64_t& seen) {
    for (const Card card : cards) {
        const std::uint64_t bit = std::uint64_t{1} << card.DeckNumber();
        if ((seen & bit) != 0) {
            return false;
        }
        seen |= bit;
    }
    return true;
}

bool Sized(const Deal& deal, std::size_t player, std::size_t board, std::size_t enemy) {
    return deal.playerCards.size() == player && deal.boardCards.size() == board &&
           deal.enemyCards.size() == enemy;
}

// Stops at the largest int, because signed overflow is undefined.
void Incremented(int& counter) noexcept {
    if (counter < std::numeric_limits<int>::max()) {
        ++counter;
    }
}

}  // namespace

const char* ToString(Next next) noexcept {
    switch (next) {
        case Next::PlayerTurn:
            return "the player's turn";
        case Next::OpponentTurn:
            return "the opponent's turn";
        case Next::RoundDealt:
            return "a round was dealt";
        case Next::DealNeeded:
            return "a deal is awaited";
        case Next::GameOver:
            return "the game is over";
        case Next::GameDealt:
            return "the next game was dealt";
        case Next::MatchOver:
            return "the match is over";
    }
    return "unknown step";
}

const char* ToString(DealError error) noexcept {
    switch (error) {
        case DealError::None:
            return "deal applied";
        case DealError::NotExpected:
            return "no such deal is awaited";
        case DealError::WrongCount:
            return "the deal does not hold 3/4/3 (a game) or 3/0/3 (a round) cards";
        case DealError::NotUndealt:
            return "a dealt card is not among the undealt cards";
        case DealError::RepeatedCard:
            return "a card is dealt twice";
    }
    return "unknown deal error";
}

MatchEngine::MatchEngine(RandomSource& rng, MatchOptions options) : rng_(rng), options_(options) {}

// With an external dealer nothing is saved here, since there are no cards yet; ApplyDeal saves
// once the first deal is in.
void MatchEngine::StartNewMatch(std::optional<Side> opener) {
    // Reusing the lists keeps a run of matches free of allocations.
    table_.playerScores = {};
    table_.enemyScores = {};
    table_.lastCapturer.reset();
    // Makes the first DecideTurn keep myTurn_ instead of inverting it.
    init_ = true;
    game_ = 1;
    secondsPlayed_ = 0;
    moves_ = 0;
    justDealt_.reset();
    if (!options_.dealsItself) {
        myTurn_ = opener.value_or(Side::Player) == Side::Player;
        table_.playerCards.clear();
        table_.boardCards.clear();
        table_.enemyCards.clear();
        table_.deckCards = FullDeck();
        phase_ = Phase::AwaitingDeal;
        expected_ = DealKind::Game;
        firstDealPending_ = true;
        return;
    }
    BeginGame();
    // The coin is drawn only without an opener, and after BeginGame has been given rng_. Changing
    // that order would change what a seeded generator yields for the same seed.
    myTurn_ = opener ? *opener == Side::Player : rng_.CoinFlip();
    phase_ = Phase::Advancing;
    Save();
}

// The check comes before the first assignment, so a refused state leaves the running match as it
// was. expected_ and firstDealPending_ need no reset, because the paths into AwaitingDeal set what
// ApplyDeal will read.
std::optional<std::string> MatchEngine::Resume(const MatchState& saved) {
    if (auto fault = FaultOf(saved)) {
        return fault;
    }
    table_ = saved.table;
    myTurn_ = saved.turn;
    init_ = true;
    game_ = saved.game;
    secondsPlayed_ = saved.secondsPlayed;
    moves_ = 0;
    justDealt_.reset();
    phase_ = saved.finished ? Phase::Finished : Phase::Advancing;
    return std::nullopt;
}

AdvanceResult MatchEngine::Advance() {
    return Answer(StepOnce());
}

AdvanceResult MatchEngine::Answer(Next next) const {
    AdvanceResult result;
    result.next = next;
    if (next == Next::GameOver) {
        result.end = gameEnd_;
    } else if (next == Next::MatchOver) {
        result.winner = MatchWinner();
    }
    return result;
}

// In the Advancing phase the hands are tested before the deck: cards in a hand mean a turn, empty
// hands with 24 undealt cards mean a round, and empty hands with no deck mean the game is scored.
// AwaitingMove and AwaitingDeal answer without changing anything, so repeated calls are harmless.
Next MatchEngine::StepOnce() {
    if (phase_ == Phase::Advancing) {
        // Most steps open the next turn; the rest are kept out of line.
        if (!table_.HandsEmpty()) {
            return DecideTurn();
        }
        return table_.deckCards.empty() ? EndOfGame() : DealNext();
    }
    switch (phase_) {
        case Phase::AwaitingMove:
            return myTurn_ ? Next::PlayerTurn : Next::OpponentTurn;
        case Phase::AwaitingDeal:
            return Next::DealNeeded;
        case Phase::GameEnded:
            return AfterGameEnd();
        case Phase::Finished:
        case Phase::Advancing:
            break;
    }
    return Next::MatchOver;
}

Next MatchEngine::EndOfGame() {
    // Must be copied before EndGame adds the points, since Snapshot puts these boards back while
    // the phase is GameEnded.
    scoresBeforeGameEnd_ = {table_.playerScores, table_.enemyScores};
    EndGame(table_, options_.nobody, gameEnd_);
    phase_ = Phase::GameEnded;
    return Next::GameOver;
}

Next MatchEngine::DealNext() {
    if (!options_.dealsItself) {
        phase_ = Phase::AwaitingDeal;
        expected_ = DealKind::Round;
        return Next::DealNeeded;
    }
    // A valid state always holds a multiple of 6 undealt cards here. No decision has passed the
    // turn since the round's last move, so the mover is still the one who made it.
    DealRound(table_, options_.dealsLastMoverFirst ? Mover() : Side::Player);
    // The phase stays Advancing, so the next step finds cards in the hands and decides the turn.
    justDealt_ = DealKind::Round;
    return Next::RoundDealt;
}

// The turn is inverted here and not in Play, so after a move myTurn_ still names the side that
// made it. DealNext and AfterGameEnd rely on that.
Next MatchEngine::DecideTurn() {
    if (init_) {
        init_ = false;
    } else {
        myTurn_ = !myTurn_;
    }
    // A side without cards while the other holds some cannot come from play or a valid save;
    // passing the turn keeps the table from waiting for a move that cannot come.
    if (table_.Hand(Mover()).empty()) {
        myTurn_ = !myTurn_;
    }
    phase_ = Phase::AwaitingMove;
    return myTurn_ ? Next::PlayerTurn : Next::OpponentTurn;
}

Next MatchEngine::AfterGameEnd() {
    if (IsMatchOver(table_.playerScores.totalScore, table_.enemyScores.totalScore)) {
        // Set before Save, so that Snapshot marks the state as finished and empties its lists.
        phase_ = Phase::Finished;
        Save();
        return Next::MatchOver;
    }
    if (!options_.dealsItself) {
        phase_ = Phase::AwaitingDeal;
        expected_ = DealKind::Game;
        // Tells ApplyDeal that this deal starts a further game, so it raises the game number and
        // inverts the turn.
        firstDealPending_ = false;
        return Next::DealNeeded;
    }
    BeginGame();
    Incremented(game_);
    // If the player made the last move of a running match, this turns myTurn_ to false and the
    // next DecideTurn turns it back to true, so the player opens.
    myTurn_ = !myTurn_;
    phase_ = Phase::Advancing;
    Save();
    return Next::GameDealt;
}

void MatchEngine::BeginGame() {
    StartGame(table_, rng_);
    justDealt_ = DealKind::Game;
}

AdvanceResult MatchEngine::AdvanceUntilMove() {
    return Answer(StepUntilMove());
}

// Steps over RoundDealt, GameOver and GameDealt without reporting them, so a table that has to
// show deals or scoring needs Advance instead.
Next MatchEngine::StepUntilMove() {
    for (;;) {
        const Next next = StepOnce();
        if (next == Next::PlayerTurn || next == Next::OpponentTurn || next == Next::DealNeeded ||
            next == Next::MatchOver) {
            return next;
        }
    }
}

MoveOutcome MatchEngine::Play(Side side, const Move& move) {
    return Play(side, move.handCard, move.boardCards);
}

// A refused move returns before the phase changes, so the same side's turn stays open and it can
// try again. A finished match is tested first to get its own error rather than NotYourTurn.
MoveOutcome MatchEngine::Play(Side side, Card handCard, std::span<const Card> boardCards) {
    if (phase_ == Phase::Finished) {
        return MoveOutcome{MoveError::MatchFinished, false, false};
    }
    if (phase_ != Phase::AwaitingMove || side != Mover()) {
        return MoveOutcome{MoveError::NotYourTurn, false, false};
    }
    const MoveOutcome outcome = PlayMove(table_, side, handCard, boardCards);
    if (!outcome.Ok()) {
        return outcome;
    }
    ++moves_;
    // From here the hands no longer equal the dealt cards, so LastDeal has to answer with empty
    // lists.
    justDealt_.reset();
    phase_ = Phase::Advancing;
    if (onMove_) {
        // boardCards is read again after PlayMove has run, so the caller's span must still be
        // valid then. The phase is already Advancing when the listener is called.
        onMove_(side, Move{handCard, CardList(boardCards.begin(), boardCards.end())}, outcome);
    }
    Save();
    return outcome;
}

std::optional<DealKind> MatchEngine::ExpectedDeal() const noexcept {
    if (phase_ != Phase::AwaitingDeal) {
        return std::nullopt;
    }
    return expected_;
}

// All checks run before the first change, so a refused deal leaves the match still awaiting one.
// The order of the checks decides which error is reported when several apply.
DealError MatchEngine::ApplyDeal(const Deal& deal) {
    if (phase_ != Phase::AwaitingDeal) {
        return DealError::NotExpected;
    }
    const bool game = expected_ == DealKind::Game;
    if (game ? !Sized(deal, 3, 4, 3) : !Sized(deal, RoundCards, 0, RoundCards)) {
        return DealError::WrongCount;
    }
    std::uint64_t seen = 0;
    if (!MarkCards(deal.playerCards, seen) || !MarkCards(deal.boardCards, seen) ||
        !MarkCards(deal.enemyCards, seen)) {
        return DealError::RepeatedCard;
    }
    // A game is dealt from a fresh deck, so any ten different cards will do; only a round depends
    // on what is left.
    if (!game) {
        std::uint64_t undealt = 0;
        MarkCards(table_.deckCards, undealt);
        // Leaves the bits that are dealt but not undealt: with cards 3 and 5 dealt and only 5
        // undealt, bit 3 remains and the deal is refused.
        if ((seen & ~undealt) != 0) {
            return DealError::NotUndealt;
        }
    }
    justDealt_ = expected_;
    if (game) {
        SetScoresToZero(table_.playerScores);
        SetScoresToZero(table_.enemyScores);
        // Has to precede the erase below, which then takes the ten dealt cards out and leaves 30.
        table_.deckCards = FullDeck();
        table_.boardCards.clear();
    }
    const auto dealt = [&seen](Card card) { return ((seen >> card.DeckNumber()) & 1u) != 0; };
    // Removal keeps the order of the remaining cards. A round takes six, for example 30 to 24.
    table_.deckCards.erase(std::remove_if(table_.deckCards.begin(), table_.deckCards.end(), dealt),
                           table_.deckCards.end());
    table_.playerCards.insert(table_.playerCards.end(), deal.playerCards.begin(),
                              deal.playerCards.end());
    table_.boardCards.insert(table_.boardCards.end(), deal.boardCards.begin(),
                             deal.boardCards.end());
    table_.enemyCards.insert(table_.enemyCards.end(), deal.enemyCards.begin(),
                             deal.enemyCards.end());
    phase_ = Phase::Advancing;
    if (game) {
        // The match's first deal keeps game 1 and the opener chosen in StartNewMatch.
        if (!firstDealPending_) {
            Incremented(game_);
            myTurn_ = !myTurn_;
        }
        firstDealPending_ = false;
        Save();
    }
    return DealError::None;
}

Deal MatchEngine::LastDeal() const {
    // A deal fills empty hands (and, for a game, an empty board), so until the next move the
    // dealt cards are exactly those lists.
    if (!justDealt_) {
        return {};
    }
    return Deal{table_.playerCards, *justDealt_ == DealKind::Game ? table_.boardCards : CardList{},
                table_.enemyCards};
}

// Returns false when the match is finished and also when an external deal is awaited, so Run ends
// in both cases instead of looping.
bool MatchEngine::Step() {
    if (phase_ != Phase::AwaitingMove) {
        StepUntilMove();
    }
    if (phase_ == Phase::AwaitingMove) {
        const Side mover = Mover();
        const ComputerMove move = ChooseComputerMove(table_.boardCards, table_.Hand(mover), rng_);
        Play(mover, move.handCard, move.Taken());
    }
    // Most moves are followed by the other side's turn.
    if (phase_ == Phase::Advancing && !table_.HandsEmpty()) {
        DecideTurn();
    } else {
        StepUntilMove();
    }
    return phase_ == Phase::AwaitingMove;
}

void MatchEngine::Run() {
    while (Step()) {
    }
}

// Works on a copy, so the running match is untouched. In the GameEnded phase it undoes the scoring
// in that copy, because a resumed match with empty hands and deck scores the game again.
MatchState MatchEngine::Snapshot() const {
    MatchState state;
    state.table = table_;
    if (phase_ == Phase::GameEnded) {
        // Hands and deck were already empty; the leftovers lay on the board.
        state.table.boardCards = gameEnd_.collected;
        state.table.playerScores = scoresBeforeGameEnd_[0];
        state.table.enemyScores = scoresBeforeGameEnd_[1];
    }
    state.turn = SavedTurn(myTurn_, init_);
    state.finished = phase_ == Phase::Finished;
    state.game = game_;
    state.secondsPlayed = secondsPlayed_;
    // FaultOf refuses a finished state that still lists cards, so the lists are emptied whatever
    // they held.
    if (state.finished) {
        state.table.playerCards.clear();
        state.table.boardCards.clear();
        state.table.enemyCards.clear();
        state.table.deckCards.clear();
    }
    return state;
}

void MatchEngine::Save() {
    // Without a listener the copy of the whole table is not made.
    if (onSave_) {
        onSave_(Snapshot());
    }
}

}  // namespace zumbra::rules
