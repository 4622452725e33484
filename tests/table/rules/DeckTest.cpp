/*
 * Checks the shuffle, the seeded generator and the round number derived from the undealt cards.
 * The shuffle is tested once with a scripted generator that exposes the bounds it asks for, and
 * then with seeded ones for its spread and for keeping the deck complete.
 */
#include "table/rules/Deck.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zumbra::rules {
namespace {

// Answers each draw with the bound it was given minus `offset`, and records the bounds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(int offset) : offset_(offset) {}
    int Below(int upperExclusive) override {
        bounds.push_back(upperExclusive);
        // An offset of 1 gives the largest value a draw may return.
        return upperExclusive - offset_;
    }
    std::vector<int> bounds;

private:
    int offset_;
};

TEST(Shuffle, DrawsFromZeroToIInclusive) {
    CardList deck = FullDeck();
    ScriptedRandom rng(1);
    Shuffle(deck, rng);
    // The bounds run from 40 down to 2. The one remaining slot needs no draw, hence 39 draws for
    // 40 cards.
    ASSERT_EQ(rng.bounds.size(), 39u);
    for (std::size_t k = 0; k < rng.bounds.size(); ++k) {
        EXPECT_EQ(rng.bounds[k], 40 - static_cast<int>(k));
    }
    // Drawing j = i at every step swaps nothing: a card may stay at its slot.
    EXPECT_EQ(deck, FullDeck());
}

TEST(Shuffle, ReachesEveryCardAtEverySlot) {
    constexpr int kShuffles = 20000;
    // Counts are indexed by slot first and deck number second.
    std::array<std::array<int, Card::Count>, Card::Count> seen{};
    SeededRandom rng(7);
    for (int round = 0; round < kShuffles; ++round) {
        CardList deck = FullDeck();
        Shuffle(deck, rng);
        for (std::size_t slot = 0; slot < deck.size(); ++slot) {
            ++seen[slot][static_cast<std::size_t>(deck[slot].DeckNumber())];
        }
    }
    // 500 expected per cell, standard deviation about 22.
    for (std::size_t slot = 0; slot < Card::Count; ++slot) {
        for (std::size_t card = 0; card < Card::Count; ++card) {
            // The limits are more than six standard deviations from the expected count.
            EXPECT_GT(seen[slot][card], 350) << "slot " << slot << " card " << card;
            EXPECT_LT(seen[slot][card], 650) << "slot " << slot << " card " << card;
        }
    }
}

TEST(Shuffle, KeepsEveryCardOnce) {
    SeededRandom rng(3);
    CardList deck = FullDeck();
    Shuffle(deck, rng);
    std::array<int, Card::Count> count{};
    for (const Card card : deck) {
        ++count[static_cast<std::size_t>(card.DeckNumber())];
    }
    for (const int n : count) {
        EXPECT_EQ(n, 1);
    }
}

TEST(SeededRandom, CopiesReplayTheSameDraws) {
    SeededRandom a(42);
    // One draw before the copy makes sure that the current state is copied and not just the seed.
    a.Below(10);
    SeededRandom b = a;
    for (int bound = 1; bound < 50; ++bound) {
        const int drawn = a.Below(bound);
        EXPECT_EQ(drawn, b.Below(bound));
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, bound);
    }
}

TEST(RoundOf, IsOneWhileThirtyRemainThenSixMinusRemainingDivSix) {
    // 24 cards left give 6 - 24 / 6 = 2. The formula fits 30 as well, but for 40 integer division
    // would give 6 - 6 = 0, so the full deck needs its own rule.
    const std::pair<std::size_t, int> cases[] = {{40, 1}, {30, 1}, {24, 2}, {18, 3},
                                                 {12, 4}, {6, 5},  {0, 6}};
    for (const auto& [remaining, round] : cases) {
        EXPECT_EQ(RoundOf(remaining), round) << remaining;
    }
}

}  // namespace
}  // namespace zumbra::rules
