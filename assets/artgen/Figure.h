// The three court figures of the Spanish deck, drawn as simple stylised silhouettes:
// the page (value 8), the knight on his horse (value 9) and the king (value 10).
#pragma once

#include <cairo.h>

#include "assets/artgen/Suit.h"
#include "assets/artgen/Theme.h"

namespace zumbra::artgen {

enum class Figure { Page, Knight, King };

// Figure of a card value 8, 9 or 10; throws std::out_of_range otherwise.
Figure FigureOfValue(int value);

// Draws the figure holding its suit symbol into the panel (x, y, w, h); the drawing is
// made on a 100-unit-tall grid centred in the panel and clipped to it.
void DrawFigure(cairo_t* cr, Figure figure, Suit suit, Theme theme, double x, double y, double w,
                double h);

}  // namespace zumbra::artgen
