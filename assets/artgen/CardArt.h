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

// Draws a face or a back into (0, 0, w, h) of the current transform, for pictures that show
// cards (rules, icons).
void PaintCardFace(cairo_t* cr, double w, double h, Theme theme, int category, int value);
void PaintCardBack(cairo_t* cr, double w, double h, Theme theme);

void AddCardArt(AtlasBuilder& atlas);

}  // namespace zumbra::artgen
