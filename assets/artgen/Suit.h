// The four suits of the Spanish deck, their card categories and their symbols.
// Category 1 is coins; the other categories follow this order: 0 cups, 2 swords, 3 clubs.
#pragma once

#include <cairo.h>

#include <string>

namespace zumbra::artgen {

enum class Suit { Cups = 0, Coins = 1, Swords = 2, Clubs = 3 };

inline constexpr int kSuitCount = 4;

Suit SuitOfCategory(int category);
// "cups", "coins", "swords", "clubs": the word used in sprite names.
std::string SuitName(Suit suit);
// The number of breaks in a Spanish card's frame line, which tells the suit at a glance.
int FrameBreaks(Suit suit);

// Draws the suit symbol centred on (cx, cy), `size` pixels tall, upright before `angle`
// (radians, clockwise). Widths: coin 1.0 x size, cup 0.8, sword 0.34, club 0.4.
void DrawSuitSymbol(cairo_t* cr, Suit suit, double cx, double cy, double size, double angle = 0);

// Distance from the symbol's centre down to where a hand holds it, as a fraction of size.
double GripOffset(Suit suit);

}  // namespace zumbra::artgen
