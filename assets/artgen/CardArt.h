// The "cards" atlas: 40 faces per theme, backs, selection glows, the capture pile and the
// dealer coin.
#pragma once

#include <string>

#include "assets/artgen/AtlasBuilder.h"
#include "assets/artgen/Theme.h"

namespace zumbra::artgen {

inline constexpr int kCardWidth = 150;
inline constexpr int kCardHeight = 230;

// "card_<theme>_<suit>_<value>", e.g. "card_light_coins_7" for category 1, value 7.
std::string CardFaceName(Theme theme, int category, int value);

void AddCardArt(AtlasBuilder& atlas);

}  // namespace zumbra::artgen
