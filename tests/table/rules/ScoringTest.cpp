/*
 * Checks the scoring arithmetic with tables of cases. Scored books captured cards on one side's
 * counters, GamePoints turns the counters of both sides into points, AddGamePoints puts those on
 * the running totals, and IsMatchOver judges the totals. Counters that a case does not name are 0,
 * so comparing whole structs also catches a counter that should not have moved.
 */
#include "table/rules/Scoring.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using test::C;
using test::Coins;

// The two flags appear in all four combinations, and a sweep counts only when both are true;
// emptying the board without withZumbra adds just the cards. A seven of coins raises four counters
// at once, the card count included.
TEST(Scored, CountsCardsSevensCoinsAndTheSevenOfCoins) {
    struct Case {
        const char* name;
        CardList cards;
        bool withZumbra;
        bool boardEmpty;
        ScoreCounters expected;
    } cases[] = {
        {"plain capture", {C(0, 5), C(2, 10)}, true, false, {.cardsScore = 2}},
        {"seven of coins",
         {Coins(7), C(0, 8)},
         true,
         false,
         {.coinSevenScore = 1, .sevenScore = 1, .coinScore = 1, .cardsScore = 2}},
        {"sevens and coins",
         {C(0, 7), C(3, 7), Coins(1)},
         true,
         false,
         {.sevenScore = 2, .coinScore = 1, .cardsScore = 3}},
        {"sweep", {C(0, 5), C(2, 10)}, true, true, {.zumbraScore = 1, .cardsScore = 2}},
        {"collection of the last cards", {C(0, 5), C(2, 3)}, false, true, {.cardsScore = 2}},
        {"board left with cards", {C(0, 5), C(2, 10)}, false, false, {.cardsScore = 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new struct per case, so no case sees the counts of the one before.
        ScoreCounters side;
        Scored(side, c.cards, c.withZumbra, c.boardEmpty);
        EXPECT_EQ(side, c.expected);
    }
}

// The total runs on across games, while the other five counters belong to a single game.
TEST(SetScoresToZero, LeavesTheTotal) {
    ScoreCounters side{.totalScore = 8,
                       .zumbraScore = 1,
                       .coinSevenScore = 1,
                       .sevenScore = 2,
                       .coinScore = 3,
                       .cardsScore = 4};
    SetScoresToZero(side);
    EXPECT_EQ(side, (ScoreCounters{.totalScore = 8}));
}

// In the first case 2 sweeps, the seven of coins, 3 sevens against 1, 6 coins against 4 and 21
// cards against 19 make 2 + 4 = 6. Equal counts give the point to neither side.
TEST(GamePoints, AreSweepsPlusEachCategoryWonStrictly) {
    struct Case {
        const char* name;
        ScoreCounters side;
        ScoreCounters other;
        int points;
    } cases[] = {
        {"everything and two sweeps",
         {.zumbraScore = 2, .coinSevenScore = 1, .sevenScore = 3, .coinScore = 6, .cardsScore = 21},
         {.sevenScore = 1, .coinScore = 4, .cardsScore = 19},
         6},
        {"twenty cards each gives nobody the cards point",
         {.sevenScore = 2, .coinScore = 5, .cardsScore = 20},
         {.coinSevenScore = 1, .sevenScore = 2, .coinScore = 5, .cardsScore = 20},
         0},
        {"sweeps only",
         {.zumbraScore = 3, .cardsScore = 10},
         {.coinSevenScore = 1, .sevenScore = 4, .coinScore = 10, .cardsScore = 30},
         3},
        {"one more seven",
         {.sevenScore = 3, .cardsScore = 20},
         {.sevenScore = 2, .cardsScore = 20},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GamePoints(c.side, c.other), c.points);
    }
}

// The player earns 1 for the sweep, 1 for sevens (3 to 1) and 1 for cards (22 to 18); the enemy
// earns 1 for the seven of coins and 1 for coins (7 to 0).
TEST(AddGamePoints, AddsBothSidesFromTheCountersBeforeEither) {
    ScoreCounters player{.totalScore = 3, .zumbraScore = 1, .sevenScore = 3, .cardsScore = 22};
    ScoreCounters enemy{
        .totalScore = 5, .coinSevenScore = 1, .sevenScore = 1, .coinScore = 7, .cardsScore = 18};
    AddGamePoints(player, enemy);
    EXPECT_EQ(player.totalScore, 3 + 3);
    EXPECT_EQ(enemy.totalScore, 5 + 2);
}

// The points alone already leave int's range, the largest int in sweeps plus 1 for cards, so that
// sum needs the cap as well as the total.
TEST(AddGamePoints, SaturatesInsteadOfOverflowing) {
    ScoreCounters player{.totalScore = std::numeric_limits<int>::max(),
                         .zumbraScore = std::numeric_limits<int>::max(),
                         .cardsScore = 30};
    ScoreCounters enemy{.cardsScore = 10};
    AddGamePoints(player, enemy);
    EXPECT_EQ(player.totalScore, std::numeric_limits<int>::max());
}

// Cards, sevens and coins light up above half: 21 of 40, 3 of 4, 6 of 10, with a case on either
// side of each edge. One sweep or the seven of coins is enough.
TEST(HighlightsOf, UsesTheThresholdsOfEachIcon) {
    struct Case {
        ScoreCounters side;
        ScoreHighlights expected;
    } cases[] = {
        {{}, {}},
        {{.zumbraScore = 1}, {.zumbra = true}},
        {{.cardsScore = 20}, {}},
        {{.cardsScore = 21}, {.cards = true}},
        {{.sevenScore = 2}, {}},
        {{.sevenScore = 3}, {.seven = true}},
        {{.coinScore = 5}, {}},
        {{.coinScore = 6}, {.coin = true}},
        {{.coinSevenScore = 1}, {.coinSeven = true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HighlightsOf(c.side), c.expected);
    }
}

// Either side may be the one ahead: 3 : 11 ends the match just as 11 : 10 does. 10 : 3 goes on
// because nobody is past ten, and 25 : 25 because it is a tie.
TEST(IsMatchOver, NeedsMoreThanTenAndMoreThanTheOther) {
    struct Case {
        int total;
        int other;
        bool over;
    } cases[] = {{11, 11, false}, {12, 11, true}, {11, 12, true},  {10, 3, false},
                 {11, 10, true},  {3, 11, true},  {25, 25, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " : " + std::to_string(c.other));
        EXPECT_EQ(IsMatchOver(c.total, c.other), c.over);
    }
}

}  // namespace
}  // namespace zumbra::rules
