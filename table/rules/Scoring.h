#pragma once

#include <span>

#include "table/rules/Card.h"

namespace zumbra::rules {

// The score board of one side: TotalScore lasts for the match, the other five counters for one
// game. Member order is that of the saved match's score block.
struct ScoreCounters {
    int totalScore = 0;
    int zumbraScore = 0;     // sweeps
    int coinSevenScore = 0;  // 1 once the seven of coins is captured
    int sevenScore = 0;
    int coinScore = 0;
    int cardsScore = 0;

    friend bool operator==(const ScoreCounters&, const ScoreCounters&) = default;
};

// Credits captured cards to a side. A sweep counts when withZumbra and the board is empty after
// the capture (the caller removes the captured cards first); the end-of-game collection passes
// withZumbra false.
void Scored(ScoreCounters& side, std::span<const Card> scoredCards, bool withZumbra,
            bool boardEmpty) noexcept;

// Clears the five per-game counters; totalScore stays.
void SetScoresToZero(ScoreCounters& side) noexcept;

// A side's points for the finished game: its sweeps plus one for each of sevens, coins, cards and
// the seven of coins in which it has strictly more than the other side.
int GamePoints(const ScoreCounters& side, const ScoreCounters& other) noexcept;

// Adds both sides' GamePoints to their totals (computed from the counters before either changes).
void AddGamePoints(ScoreCounters& player, ScoreCounters& opponent) noexcept;

// Which score-board icons show as won.
struct ScoreHighlights {
    bool zumbra = false;     // ZumbraScore > 0
    bool cards = false;      // CardsScore > 20
    bool seven = false;      // SevenScore > 2
    bool coin = false;       // CoinScore > 5
    bool coinSeven = false;  // CoinSevenScore > 0

    friend bool operator==(const ScoreHighlights&, const ScoreHighlights&) = default;
};
ScoreHighlights HighlightsOf(const ScoreCounters& side) noexcept;

// The match is over when one side has more than 10 points and more than the other; equal totals
// never end it.
constexpr bool IsMatchOver(int total, int otherTotal) noexcept {
    return (total > 10 && total > otherTotal) || (otherTotal > 10 && otherTotal > total);
}

}  // namespace zumbra::rules
