/*
 * Checks the computer's move choice in two ways: against small worked positions, and against a
 * separate ordering search on thousands of shuffled ones. A move is a card list with the hand card
 * first and the captured board cards after it, so one card alone is a lay-down and an empty list
 * is no move. Both searches get equally seeded generators, which makes their random choices
 * comparable as well as their captures.
 */
#include "table/rules/ComputerOpponent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "table/rules/Deck.h"
#include "tests/table/rules/OrderingSearch.h"
#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using test::C;
using test::Coins;

// The order within both lists matters, because equal scores are settled by position.
struct Position {
    CardList board;
    CardList hand;
};

// The fatal assertion in here leaves only this helper, so callers must test HasFatalFailure() to
// stop their own loop at the first differing position.
void ExpectSameAsOrderingSearch(const Position& position, std::uint64_t seed) {
    SeededRandom shippedRng(seed);
    SeededRandom searchRng(seed);
    const CardList shipped = createComputerMove(position.board, position.hand, shippedRng);
    const CardList expected = test::OrderingSearch(position.board, position.hand, searchRng);
    ASSERT_EQ(shipped, expected) << "seed " << seed << ", board " << position.board.size();
    // Both drew the same number of times.
    EXPECT_EQ(shippedRng.Next(), searchRng.Next());
}

// Captures add up to 15 with the hand card. In the second case 8 + 7 and 8 + 3 + 4 both fit, and
// the single card must win. In the last one 6 + 4 + 3 + 2 fits, and the board cards must come back
// from the highest index to the lowest.
TEST(ComputerMove, FollowsTheRulesExamples) {
    struct Case {
        const char* name;
        CardList board;
        CardList hand;
        CardList move;
    } cases[] = {
        {"a sweep", {C(0, 10)}, {C(2, 5)}, {C(2, 5), C(0, 10)}},
        {"a one-card capture hides the two-card one",
         {C(0, 7), C(2, 3), C(3, 4)},
         {C(0, 8)},
         {C(0, 8), C(0, 7)}},
        {"the seven scores more", {C(0, 10), C(2, 7)}, {C(3, 5), C(3, 8)}, {C(3, 8), C(2, 7)}},
        {"equal scores go to the later hand card",
         {C(0, 10), C(2, 9)},
         {C(3, 5), C(0, 6)},
         {C(0, 6), C(2, 9)}},
        {"equal scores go to the later board card",
         {C(0, 10), C(2, 10), C(3, 1)},
         {C(3, 5)},
         {C(3, 5), C(2, 10)}},
        {"the seven of coins adds eleven",
         {C(0, 8), Coins(7), C(2, 2), C(0, 10)},
         {C(0, 7), C(3, 5)},
         {C(0, 7), C(0, 8)}},
        {"board cards come back highest position first",
         {C(0, 2), C(2, 3), C(3, 4), C(0, 9)},
         {C(0, 6)},
         {C(0, 6), C(0, 9)}},
        {"a three-card capture in descending board order",
         {C(0, 2), C(2, 3), C(3, 4)},
         {C(0, 6)},
         {C(0, 6), C(3, 4), C(2, 3), C(0, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeededRandom rng(1);
        EXPECT_EQ(createComputerMove(c.board, c.hand, rng), c.move);
    }
}

TEST(ComputerMove, WithoutACaptureLaysDownEachHandCardWithEqualChance) {
    const CardList hand = {C(0, 1), C(2, 2), C(3, 3)};
    // Neither board allows a capture: a ten with 1, 2 or 3 makes at most 13, and both tens already
    // exceed 15.
    for (const CardList& board : {CardList{}, CardList{C(0, 10), C(2, 10)}}) {
        std::array<int, 3> chosen{};
        SeededRandom rng(5);
        for (int i = 0; i < 3000; ++i) {
            const CardList move = createComputerMove(board, hand, rng);
            ASSERT_EQ(move.size(), 1u);
            const auto at = std::find(hand.begin(), hand.end(), move.front()) - hand.begin();
            ++chosen[static_cast<std::size_t>(at)];
        }
        // With 3000 draws over three cards, 1000 are expected for each with a standard deviation
        // of about 26, so the limits lie nearly six deviations away.
        for (const int n : chosen) {
            EXPECT_GT(n, 850);
            EXPECT_LT(n, 1150);
        }
    }
}

TEST(ComputerMove, EmptyHandGivesNoMove) {
    SeededRandom rng(1);
    EXPECT_TRUE(createComputerMove(CardList{C(0, 5)}, {}, rng).empty());
}

TEST(ComputerMove, MatchesTheOrderingSearchOnRandomPositions) {
    SeededRandom positions(2024);
    for (std::uint64_t seed = 0; seed < 4000; ++seed) {
        CardList deck = FullDeck();
        Shuffle(deck, positions);
        // The board takes 0 to 12 cards and the hand the next 1 to 3 from the same shuffled deck,
        // so no card can be in both.
        const auto boardSize = static_cast<std::size_t>(positions.Below(13));
        const auto handSize = static_cast<std::size_t>(1 + positions.Below(3));
        Position position;
        position.board.assign(deck.begin(), deck.begin() + static_cast<long>(boardSize));
        position.hand.assign(deck.begin() + static_cast<long>(boardSize),
                             deck.begin() + static_cast<long>(boardSize + handSize));
        ExpectSameAsOrderingSearch(position, seed);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Many small cards and low hand cards make the deepest searches with the most orderings.
TEST(ComputerMove, MatchesTheOrderingSearchOnTheWorstBoards) {
    CardList small;
    for (int value = 1; value <= 5; ++value) {
        for (int category = 0; category < 4; ++category) {
            small.push_back(C(category, value));
        }
    }
    SeededRandom positions(99);
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        CardList pool = small;
        Shuffle(pool, positions);
        // Boards of 4 to 9 cards and hands of 1 to 3 use at most 12 of the 20 small cards, so the
        // slices below stay inside the pool.
        const auto boardSize = static_cast<std::size_t>(4 + positions.Below(6));
        const auto handSize = static_cast<std::size_t>(1 + positions.Below(3));
        Position position;
        position.board.assign(pool.begin(), pool.begin() + static_cast<long>(boardSize));
        position.hand.assign(pool.begin() + static_cast<long>(boardSize),
                             pool.begin() + static_cast<long>(boardSize + handSize));
        ExpectSameAsOrderingSearch(position, seed);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace zumbra::rules
