#pragma once

#include <array>
#include <cstddef>

#include "table/rules/Card.h"
#include "table/rules/RandomSource.h"

namespace zumbra::rules {

// The deck in slot order (slot k = deck number k), the shuffle and the round numbering.

// Cards of the first deal of a game: player's hand, board, opponent's hand (taken in that order).
inline constexpr std::array<int, 3> InitAmountOfCards{3, 4, 3};
// Cards each hand gets at every later deal of a game.
inline constexpr int RoundCards = 3;

// All 40 cards, slot k holding deck number k.
CardList FullDeck();

// Uniform Fisher-Yates: for i from the last index down to 1, j = rng.Below(i + 1) (j may be i),
// swap. Every order is equally likely; the number of draws is size - 1.
void Shuffle(CardList& cards, RandomSource& rng);

// The round shown in the header for this many undealt cards: 1 while 30 or more remain, else
// 6 - remaining / 6 (24 -> 2, ..., 0 -> 6).
constexpr int RoundOf(std::size_t deckCount) noexcept {
    return deckCount >= 30 ? 1 : 6 - static_cast<int>(deckCount / 6);
}

}  // namespace zumbra::rules
