/*
 * Draws the shared building blocks of the pictures: panels, buttons, ribbons and felt. Each
 * function paints straight onto the given context, working from back to front, so later shapes
 * cover earlier ones and the order of the steps matters. Colours come from the theme's palette or,
 * for ribbons and coloured buttons, from the caller.
 */
#include "assets/artgen/Widgets.h"

#include <algorithm>

namespace zumbra::artgen {

void PaintPanel(cairo_t* cr, double w, double h, Theme theme, double radius) {
    const Palette& palette = PaletteOf(theme);
    constexpr double kMargin = 10;
    DropShadow(cr, kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin, radius, kMargin * 0.8, 0.4);
    RoundedRect(cr, kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin, radius);
    SetVerticalGradient(cr, kMargin, h - 2 * kMargin, palette.panelTop, palette.panelBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, palette.panelEdge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gold line runs 8 units inside the panel's edge with a radius smaller by 6, so radius has
    // to be above 6. The default of 22 gives 16.
    RoundedRect(cr, kMargin + 8, kMargin + 8, w - 2 * kMargin - 16, h - 2 * kMargin - 16,
                radius - 6);
    SetColor(cr, WithAlpha(palette.gold, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PaintColouredButton(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba edge,
                         bool pressed) {
    // The corners grow with the height up to a radius of 24, reached at h = 80.
    const double r = std::min(h * 0.3, 24.0);
    // y and depth change together so that the lip's lower edge stays put: 3 + 6 raised and 7 + 2
    // pressed both add up to 9, which puts it at h - 4. Only the face moves, 4 units down.
    // Changing one value alone would make the whole button jump.
    const double depth = pressed ? 2 : 6;
    const double x = 4;
    const double y = pressed ? 7 : 3;
    const double bw = w - 8;
    const double bh = h - 13;
    DropShadow(cr, x, y + 2, bw, bh + depth - 2, r, 3, 0.3);
    // Lip under the face gives the press depth.
    RoundedRect(cr, x, y + depth, bw, bh, r);
    SetColor(cr, edge);
    cairo_fill(cr);
    RoundedRect(cr, x, y, bw, bh, r);
    if (pressed) {
        SetVerticalGradient(cr, y, bh, Mix(top, bottom, 0.5), bottom);
    } else {
        SetVerticalGradient(cr, y, bh, top, bottom);
    }
    cairo_fill_preserve(cr);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Gloss on the upper half.
    RoundedRect(cr, x + 6, y + 4, bw - 12, bh * 0.4, r * 0.7);
    SetColor(cr, Hex(0xFFFFFF, pressed ? 0.06 : 0.14));
    cairo_fill(cr);
}

void PaintButton(cairo_t* cr, double w, double h, Theme theme, bool pressed) {
    const Palette& palette = PaletteOf(theme);
    PaintColouredButton(cr, w, h, palette.buttonTop, palette.buttonBottom, palette.buttonEdge,
                        pressed);
}

void PaintRibbon(cairo_t* cr, double w, double h, Rgba face, Rgba fold, Rgba edge) {
    const double tail = w * 0.12;
    const double bandTop = h * 0.18;
    const double bandBottom = h * 0.82;
    // Tails behind the band.
    for (const double side : {0.0, 1.0}) {
        const double x0 = side == 0 ? 2 : w - 2;
        // The tails reach inwards to 1.6 times tail, past the band's edge at 1.0, so the band
        // painted later hides their inner ends. At w = 440 the left tail ends at x = 84.5 and the
        // band starts at 52.8.
        const double x1 = side == 0 ? tail * 1.6 : w - tail * 1.6;
        cairo_move_to(cr, x0, bandTop + h * 0.12);
        cairo_line_to(cr, x1, bandTop + h * 0.12);
        cairo_line_to(cr, x1, h - 4);
        cairo_line_to(cr, x0, h - 4);
        // This point lies inside the tail, about halfway down, and cuts the notch into its outer
        // end.
        cairo_line_to(cr, side == 0 ? x0 + tail * 0.5 : x0 - tail * 0.5, (bandTop + h) / 2 + 4);
        cairo_close_path(cr);
        SetColor(cr, fold);
        cairo_fill_preserve(cr);
        SetColor(cr, edge);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    RoundedRect(cr, tail, bandTop, w - 2 * tail, bandBottom - bandTop, 8);
    SetVerticalGradient(cr, bandTop, bandBottom - bandTop, Mix(face, Hex(0xFFFFFF), 0.18),
                        Mix(face, Hex(0x000000), 0.12));
    cairo_fill_preserve(cr);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, tail + 7, bandTop + 7, w - 2 * tail - 14, bandBottom - bandTop - 14, 5);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PaintFelt(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    cairo_rectangle(cr, 0, 0, w, h);
    SetRadialGradient(cr, w / 2, h * 0.45, std::max(w, h) * 0.75, palette.feltCentre,
                      palette.feltEdge);
    cairo_fill(cr);
    // Each step adds two 45-degree lines, one falling and one rising. Starting at -h covers the
    // lines that enter through the left side; starting at 0 would leave a corner of the felt
    // without pattern.
    for (double d = -h; d < w + h; d += 28) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    SetColor(cr, palette.feltPattern);
    cairo_set_line_width(cr, 1);
    // All lines are stroked as one path, so the translucent colour is applied once and the
    // crossings do not come out brighter.
    cairo_stroke(cr);
}

}  // namespace zumbra::artgen
