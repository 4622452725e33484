#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "table/rules/Card.h"
#include "table/rules/RandomSource.h"
#include "table/rules/Scoring.h"

namespace zumbra::rules {

// The table as the rules see it, and every change to it: deals, moves (checked, then applied,
// by one path for the player, the computer, the peer and the server), the end of a game.
//
// Invariant kept by these functions: the four lists and the cards counted in both cardsScore
// hold each of the 40 cards exactly once (between StartGame and the next StartGame).

// Place 0 is the local player's hand, place 2 the opponent's (computer or remote player).
enum class Side : std::uint8_t { Player, Opponent };

constexpr Side Other(Side side) noexcept {
    return side == Side::Player ? Side::Opponent : Side::Player;
}

struct Table {
    CardList playerCards;  // place 0, pile order
    CardList boardCards;   // place 1, pile order
    CardList enemyCards;   // place 2, pile order
    CardList deckCards;    // undealt, next card to deal first
    ScoreCounters playerScores;
    ScoreCounters enemyScores;
    // The side that made the most recent capture of the match; never reset between games.
    std::optional<Side> lastCapturer;

    CardList& Hand(Side side) noexcept { return side == Side::Player ? playerCards : enemyCards; }
    const CardList& Hand(Side side) const noexcept {
        return side == Side::Player ? playerCards : enemyCards;
    }
    ScoreCounters& Scores(Side side) noexcept {
        return side == Side::Player ? playerScores : enemyScores;
    }
    const ScoreCounters& Scores(Side side) const noexcept {
        return side == Side::Player ? playerScores : enemyScores;
    }
    bool HandsEmpty() const noexcept { return playerCards.empty() && enemyCards.empty(); }
    // Both hands and the deck are empty: the game ends (EndGame).
    bool GameOver() const noexcept { return HandsEmpty() && deckCards.empty(); }

    friend bool operator==(const Table&, const Table&) = default;
};

// Starts a game: the per-game counters are zeroed (totals and lastCapturer stay), the places
// emptied, the deck set to the 40 cards in slot order and shuffled, then DealGame.
void StartGame(Table& table, RandomSource& rng);

// The first deal of a game from the front of the deck: 3 to the player's hand, 4 to the board,
// 3 to the opponent's hand. Returns false, changing nothing, when fewer than 10 cards remain.
bool DealGame(Table& table);

// A deal within a game: 3 cards to the side `first`, then 3 to the other (single-player tables
// deal the player first). Returns false, changing nothing, when fewer than 6 cards remain.
bool DealRound(Table& table, Side first = Side::Player);

// A move: one hand card and the board cards it takes (in selection order); no board cards is a
// lay-down, which is allowed also when a capture would be possible.
struct Move {
    Card handCard;
    CardList boardCards;

    bool IsCapture() const noexcept { return !boardCards.empty(); }
    // The move as a card list, hand card first (createComputerMove's answer, a move text).
    CardList Cards() const;
    // Reads a card list: the one card that lies in `hand` is the hand card (wherever it stands),
    // the others are board cards in list order. nullopt unless exactly one card is in `hand`.
    static std::optional<Move> FromCards(std::span<const Card> cards, std::span<const Card> hand);

    friend bool operator==(const Move&, const Move&) = default;
};

// int-sized: with byte-sized members the compiler assembled MoveOutcome through memory.
enum class MoveError : int {
    None,
    NoSuchHandCard,   // the hand card is not in the mover's hand
    NoSuchBoardCard,  // a taken card is not on the board
    RepeatedCard,     // a board card is taken twice
    NotFifteen,       // the hand card and the taken cards do not add up to 15
    NotYourTurn,      // (MatchEngine) the side has no open turn
    MatchFinished,    // (MatchEngine) the match is over
};
const char* ToString(MoveError error) noexcept;

MoveError CheckMove(const Table& table, Side mover, Card handCard,
                    std::span<const Card> boardCards) noexcept;

struct MoveOutcome {
    MoveError error = MoveError::None;
    bool capture = false;
    bool sweep = false;  // the capture left the board empty

    bool Ok() const noexcept { return error == MoveError::None; }
    bool LayDown() const noexcept { return Ok() && !capture; }
};

// Checks the move and, when legal, applies it: a lay-down appends the card to the board; a capture
// removes the cards, credits them to the mover (Scored with withZumbra) and makes the mover the
// last capturer. An illegal move changes nothing and reports why.
MoveOutcome PlayMove(Table& table, Side mover, Card handCard, std::span<const Card> boardCards);
MoveOutcome PlayMove(Table& table, Side mover, const Move& move);

// The capture test of a selection: exactly one selected card is in `hand` and the selected values
// add up to 15 (the capture pile glows).
bool IsCaptureSelection(std::span<const Card> selected, std::span<const Card> hand) noexcept;

// Who takes the cards left on the board at the end of a game: the last capturer, or `nobody`
// (single-player: the computer) when no capture has been made in the match.
constexpr Side LeftoversTaker(std::optional<Side> lastCapturer, Side nobody) noexcept {
    return lastCapturer.value_or(nobody);
}

struct GameEnd {
    Side taker = Side::Opponent;
    CardList collected;    // the board's cards as they lay, now credited to `taker` (no sweep)
    int playerPoints = 0;  // the game's points, now added to the totals
    int opponentPoints = 0;
    bool matchOver = false;
};

// Ends a game (precondition: GameOver()): the leftovers go to LeftoversTaker, then both sides'
// GamePoints are added to their totals; reports whether the match is over (IsMatchOver).
GameEnd EndGame(Table& table, Side nobody);
// The same into `end`, reusing its list and the board's (a match driver's run stays free of
// allocations).
void EndGame(Table& table, Side nobody, GameEnd& end);

// The side with more points when the match is over, else nullopt.
std::optional<Side> Winner(const Table& table) noexcept;

}  // namespace zumbra::rules
