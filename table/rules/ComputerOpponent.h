#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "table/rules/Card.h"
#include "table/rules/RandomSource.h"

namespace zumbra::rules {

// The computer's move, from the board and its own hand only (no look-ahead).
//
// It captures whenever a capture exists: among the captures that take the fewest board cards, the
// one with the highest score (cards taken including the hand card, + 3 per seven, + 3 per coin,
// + 5 for the seven of coins, + 8 when it takes the whole board). Equal scores go to the capture
// found last by a search that extends one row per hand card (hand order) by one board card at a
// time (board order), keeping every ordering: so the later hand card wins, then the capture whose
// board positions, read from the highest down, are greater; its board cards come back in that
// order, highest board position first. Without a capture it lays down hand card rng.Below(hand
// size), the only draw it makes.
//
// createComputerMove returns the capture (hand card first, then the board cards) or the one card
// to lay down; an empty hand gives an empty list. Neither input is changed. It enumerates sets of
// board cards, not orderings, and returns exactly what the ordering search returns.
CardList createComputerMove(std::span<const Card> boardCards, std::span<const Card> enemyCards,
                            RandomSource& rng);

// The same choice without allocating, for the match driver. Precondition: enemyCards not empty.
struct ComputerMove {
    Card handCard;
    std::array<Card, Card::Count - 1> taken{};
    std::uint8_t takenCount = 0;  // 0: lay handCard down

    std::span<const Card> Taken() const noexcept { return {taken.data(), takenCount}; }
};
ComputerMove ChooseComputerMove(std::span<const Card> boardCards, std::span<const Card> enemyCards,
                                RandomSource& rng);

}  // namespace zumbra::rules
