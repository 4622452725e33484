#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "table/rules/RandomSource.h"
#include "table/rules/SavedMatch.h"
#include "table/rules/Table.h"

namespace zumbra::rules {

// One match, owned whole: deck, hands, board, both score boards, the three-state last capturer
// (nobody, the player, the opponent), game number, clock seconds, whose turn it is and whether the
// table has made its first turn decision. Every table (single-player, online, the older pair) and
// the server drive the match only through these operations; the places and cards on a table
// mirror CurrentTable() and never decide a rule. Side::Player is always the local side.
//
// The match runs as a sequence a table paces with its animations:
//
//   StartNewMatch / Resume            (a save point after a new match's first deal)
//   loop:
//     Advance() -> PlayerTurn / OpponentTurn    a turn is open: Play(side, move) once
//               -> RoundDealt                   3 cards to each hand; Advance again
//               -> DealNeeded                   (external dealer) ApplyDeal, then Advance again
//               -> GameOver (+ its GameEnd)     leftovers to their taker, points added; Advance
//               -> GameDealt                    the next game's 3/4/3 deal; Advance again
//               -> MatchOver (+ the winner)     nothing more happens
//
// Turns: the first decision after StartNewMatch or Resume keeps the stored turn (the opener, or
// the saved "turn"); every later one alternates. A round's last move is followed by the next
// deal without a change, so a game's opener opens all its rounds; GameDealt inverts the turn and
// the decision after it inverts it again, so the side that made a game's last move opens the
// next game. A side with no cards while the other holds some passes (no valid save holds that).
//
// Save points (the listener set by OnSave sees Snapshot() there): after a new match's first
// deal, after every legal move, after the next game's deal (GameDealt, or ApplyDeal of a game),
// and once when the match is over. Not after a round's deal: the next move's save holds it.
// Snapshot() at any moment is exactly what the saved match stores then, and the save it gives,
// read back through ReadSavedMatch and resumed, plays on exactly as the running match. Between
// GameOver and the next Advance it is the match as it stood before the game was scored, since a
// resume scores that game itself.
//
// Refusals are values, never exceptions: Play refuses a move out of turn, in a finished match or
// against the rules (MoveOutcome::error) and changes nothing; ApplyDeal refuses a deal that is
// not expected or not made of undealt cards; Resume refuses a state ReadSavedMatch would refuse.
//
// Not thread-safe; the engine holds a reference to `rng`, which must outlive it.

// What Advance just did.
enum class Next : std::uint8_t {
    PlayerTurn,    // the player's turn is open
    OpponentTurn,  // the opponent's turn is open
    RoundDealt,    // a round was dealt (LastDeal)
    DealNeeded,    // an external dealer must supply the deal (ExpectedDeal, ApplyDeal)
    GameOver,      // the game was scored (AdvanceResult::end)
    GameDealt,     // the next game was dealt (LastDeal); the turn is inverted for its opener
    MatchOver,     // the match is over (AdvanceResult::winner)
};
const char* ToString(Next next) noexcept;

struct AdvanceResult {
    Next next = Next::PlayerTurn;
    GameEnd end{};                 // GameOver: the leftovers, their taker and the game's points
    std::optional<Side> winner{};  // MatchOver

    bool TurnOpen() const noexcept {
        return next == Next::PlayerTurn || next == Next::OpponentTurn;
    }
};

enum class DealKind : std::uint8_t {
    Game,   // 3 to the player, 4 to the board, 3 to the opponent, from a fresh deck of 40
    Round,  // 3 to each hand from the undealt cards; nothing to the board
};

// The cards of one deal, each list in the order the cards left the deck.
struct Deal {
    CardList playerCards;
    CardList boardCards;
    CardList enemyCards;

    friend bool operator==(const Deal&, const Deal&) = default;
};

enum class DealError : int {
    None,
    NotExpected,   // no deal is awaited now, or one of the other kind
    WrongCount,    // not 3/4/3 (a game) or 3/0/3 (a round)
    NotUndealt,    // a card of a round's deal is not among the undealt cards
    RepeatedCard,  // a card appears twice in the deal
};
const char* ToString(DealError error) noexcept;

struct MatchOptions {
    // Who takes the board's last cards when nobody has captured yet in the match.
    Side nobody = Side::Opponent;
    // False on a table whose deals come from the other device: Advance answers DealNeeded where
    // it would deal, and the deal arrives through ApplyDeal. The engine then knows the undealt
    // cards but not their order, so its deck lists them in slot order.
    bool dealsItself = true;
    // A round's deal gives its first three cards to the side that made the round's last move
    // (else always to the player): the older online table, where each device deals the round
    // itself from the stored deck and both must hand the same cards to the same side.
    bool dealsLastMoverFirst = false;
};

class MatchEngine {
public:
    using SaveListener = std::function<void(const MatchState&)>;
    // Sees every legal move after it was applied: the mover, the move and what it did.
    using MoveListener = std::function<void(Side, const Move&, const MoveOutcome&)>;

    explicit MatchEngine(RandomSource& rng, MatchOptions options = {});
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    void OnSave(SaveListener listener) { onSave_ = std::move(listener); }
    void OnMove(MoveListener listener) { onMove_ = std::move(listener); }

    // A new match: totals, last capturer, game 1, 0 seconds. Dealing itself, it shuffles, deals
    // 3/4/3 and takes `opener` or, without one, draws it (rng.CoinFlip(): true is the player),
    // then saves. With an external dealer it awaits the first deal (DealNeeded); `opener`
    // defaults to the player.
    void StartNewMatch(std::optional<Side> opener = std::nullopt);
    // Takes a saved match as it stands (the next Advance makes the first turn decision, or
    // scores a game whose last move was saved); a finished save stays finished. Returns the
    // fault and changes nothing when ReadSavedMatch would refuse the state.
    std::optional<std::string> Resume(const MatchState& saved);

    // The turn engine's next step; see the sequence above. While a turn is open, or a deal is
    // awaited, or the match is over, it changes nothing and says so again.
    AdvanceResult Advance();
    // Advances until a turn is open, a deal is awaited or the match is over.
    AdvanceResult AdvanceUntilMove();

    // Checks and, when legal and `side` has the open turn, applies the move; then saves.
    MoveOutcome Play(Side side, const Move& move);
    MoveOutcome Play(Side side, Card handCard, std::span<const Card> boardCards);
    // The move a table builds from the tapped cards: the one card in `side`'s hand is the hand
    // card, the others are taken in tap order (Move::FromCards).
    std::optional<Move> MoveFromCards(Side side, std::span<const Card> tapped) const {
        return Move::FromCards(tapped, table_.Hand(side));
    }

    // The deal an external dealer must supply now, if any.
    std::optional<DealKind> ExpectedDeal() const noexcept;
    // Applies the awaited deal after checking it; a game's deal also starts the game (counters
    // zeroed, game number and turn as for GameDealt) and saves.
    DealError ApplyDeal(const Deal& deal);
    // The deal just made (this engine's or an applied one), for a dealer to publish; empty lists
    // once a move was played since.
    Deal LastDeal() const;

    // The computer opponent's whole match on both sides, for benchmarks, tests and replays: Step
    // plays the open turn's computer move (advancing to it first) and advances to the next
    // turn; it returns whether the match goes on. Both need a dealing engine.
    bool Step();
    void Run();

    bool Finished() const noexcept { return phase_ == Phase::Finished; }
    bool TurnOpen() const noexcept { return phase_ == Phase::AwaitingMove; }
    // True until the first turn decision since StartNewMatch or Resume.
    bool FirstDecisionPending() const noexcept { return init_; }
    // The side whose turn is open, or before a decision the side the turn state names.
    Side Mover() const noexcept { return myTurn_ ? Side::Player : Side::Opponent; }
    const Table& CurrentTable() const noexcept { return table_; }
    std::optional<Side> LastCapturer() const noexcept { return table_.lastCapturer; }
    int Game() const noexcept { return game_; }
    int MovesPlayed() const noexcept { return moves_; }
    // The winner once the match is over.
    std::optional<Side> MatchWinner() const noexcept { return Winner(table_); }

    // The clock is the table's; it lends its seconds to every later Snapshot.
    int SecondsPlayed() const noexcept { return secondsPlayed_; }
    void SetSecondsPlayed(int seconds) noexcept { secondsPlayed_ = seconds; }

    // The save as the table would write it now.
    MatchState Snapshot() const;

private:
    enum class Phase : std::uint8_t { Advancing, AwaitingMove, GameEnded, AwaitingDeal, Finished };

    // Advance's work without building its answer; GameOver leaves its scoring in gameEnd_.
    Next StepOnce();
    Next StepUntilMove();
    AdvanceResult Answer(Next next) const;
    Next DecideTurn();
    Next EndOfGame();
    Next DealNext();
    Next AfterGameEnd();
    void BeginGame();
    void Save();

    RandomSource& rng_;
    MatchOptions options_;
    SaveListener onSave_;
    MoveListener onMove_;
    Table table_;
    // Both score boards as they stood before the current game was scored (phase GameEnded).
    std::array<ScoreCounters, 2> scoresBeforeGameEnd_{};
    GameEnd gameEnd_;
    Phase phase_ = Phase::Advancing;
    DealKind expected_ = DealKind::Game;
    // The awaited game deal starts the match (no new game number, no turn change).
    bool firstDealPending_ = false;
    // What the latest deal filled, until the next move.
    std::optional<DealKind> justDealt_;
    bool myTurn_ = false;
    bool init_ = true;
    int game_ = 1;
    int secondsPlayed_ = 0;
    int moves_ = 0;
};

}  // namespace zumbra::rules
