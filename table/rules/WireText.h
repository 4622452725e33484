#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table/rules/Card.h"

namespace zumbra::rules {

// The card lists that travel between devices, as text.
//
// A move text is the moved cards' names joined by "," (hand card first for a capture); reading it
// skips names that are no card, as the receiving table does. A deal text is deck numbers in
// decimal joined by "," with no blanks, in the order the cards left the deck; the empty text is no
// cards. A deal text is taken whole or not at all: anything but distinct deck numbers 0..39 reads
// as nullopt, since a deal with a wrong card cannot be played.

std::string MoveText(std::span<const Card> cards);
CardList ReadMoveText(std::string_view text);

std::string DealText(std::span<const Card> cards);
std::optional<CardList> ReadDealText(std::string_view text);

}  // namespace zumbra::rules
