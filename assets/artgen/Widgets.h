// Panels, buttons and ribbons shared by the table and menu pictures.
#pragma once

#include <cairo.h>

#include <string>

#include "assets/artgen/Draw.h"
#include "assets/artgen/Theme.h"

namespace zumbra::artgen {

// A dialog panel filling (w, h) with a margin for its shadow.
void PaintPanel(cairo_t* cr, double w, double h, Theme theme, double radius = 22);
// A raised button; pressed buttons sit lower and darker.
void PaintButton(cairo_t* cr, double w, double h, Theme theme, bool pressed);
// A button in a given colour (for buttons that look the same in both themes).
void PaintColouredButton(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba edge,
                         bool pressed);
// A ribbon banner with folded ends across (w, h).
void PaintRibbon(cairo_t* cr, double w, double h, Rgba face, Rgba fold, Rgba edge);
// The felt of the table or the menu: radial light, a faint diamond pattern, a vignette.
void PaintFelt(cairo_t* cr, double w, double h, Theme theme);

}  // namespace zumbra::artgen
