/*
 * Credits captures and sweeps to a side's per-game counters, then turns both sides' counters into
 * match points. Scored fills the counters, GamePoints compares them, and AddGamePoints adds the
 * result to totalScore. SetScoresToZero must come after AddGamePoints, since the points are
 * computed from the counters it clears.
 */
#include "table/rules/Scoring.h"

#include <limits>

namespace zumbra::rules {

namespace {

// Counters can come from a saved match, so a sum must not overflow.
void AddTo(int& counter, int amount) noexcept {
    // On overflow the wrapped sum has already been stored in counter, so the sign of amount, which
    // is unchanged, picks the limit.
    if (__builtin_add_overflow(counter, amount, &counter)) {
        counter = amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
}

}  // namespace

void Scored(ScoreCounters& side, std::span<const Card> scoredCards, bool withZumbra,
            bool boardEmpty) noexcept {
    int sevens = 0;
    int coins = 0;
    int coinSevens = 0;
    for (const Card card : scoredCards) {
        sevens += card.IsSeven() ? 1 : 0;
        coins += card.IsCoins() ? 1 : 0;
        coinSevens += card.IsSevenOfCoins() ? 1 : 0;
    }
    AddTo(side.cardsScore, static_cast<int>(scoredCards.size()));
    AddTo(side.zumbraScore, boardEmpty && withZumbra ? 1 : 0);
    AddTo(side.sevenScore, sevens);
    AddTo(side.coinScore, coins);
    AddTo(side.coinSevenScore, coinSevens);
}

void SetScoresToZero(ScoreCounters& side) noexcept {
    side.zumbraScore = 0;
    side.coinSevenScore = 0;
    side.sevenScore = 0;
    side.coinScore = 0;
    side.cardsScore = 0;
}

int GamePoints(const ScoreCounters& side, const ScoreCounters& other) noexcept {
    int points = side.zumbraScore;
    // A tie gives neither side the point: 2 sweeps, sevens 3:1, coins 5:5, cards 22:18 and the
    // seven of coins make 2 + 1 + 0 + 1 + 1 = 5.
    AddTo(points, (side.sevenScore > other.sevenScore ? 1 : 0) +
                      (side.coinScore > other.coinScore ? 1 : 0) +
                      (side.cardsScore > other.cardsScore ? 1 : 0) +
                      (side.coinSevenScore > other.coinSevenScore ? 1 : 0));
    return points;
}

void AddGamePoints(ScoreCounters& player, ScoreCounters& opponent) noexcept {
    const int playerPoints = GamePoints(player, opponent);
    const int opponentPoints = GamePoints(opponent, player);
    AddTo(player.totalScore, playerPoints);
    AddTo(opponent.totalScore, opponentPoints);
}

ScoreHighlights HighlightsOf(const ScoreCounters& side) noexcept {
    // The card, seven and coin limits are half of the deck's 40, 4 and 10, so passing one means
    // the other side can no longer draw level.
    return ScoreHighlights{.zumbra = side.zumbraScore > 0,
                           .cards = side.cardsScore > 20,
                           .seven = side.sevenScore > 2,
                           .coin = side.coinScore > 5,
                           .coinSeven = side.coinSevenScore > 0};
}

}  // namespace zumbra::rules
