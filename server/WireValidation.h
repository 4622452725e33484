#pragma once

#include <string_view>

namespace zumbra::server {

// Identifiers travel raw in request paths, so only [A-Za-z0-9_-]{1,64} is accepted.
bool IsValidId(std::string_view id);

// A deal text as the rules read it (zumbra::rules::ReadDealText: distinct deck numbers 0..39
// joined by ",", no blanks, "" for none), of at most 4 cards.
bool IsValidDealText(std::string_view deal);

// The three texts of one deal: each valid, and no card in two places.
bool IsValidDeal(std::string_view playerCards, std::string_view playAreaCards,
                 std::string_view enemyCards);

// A move text: 1 to 12 card names (zumbra::rules::Card::FromName) joined by ",". Whether the
// move is legal is the tables' to decide; the server relays only texts they can read.
bool IsValidMoveList(std::string_view moves);

}  // namespace zumbra::server
