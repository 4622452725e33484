/*
 * Cairo helpers for colours, shapes, gradients, shadows and centred text. The shape helpers only
 * append a path, the gradient helpers only set the source, and the Fill, DropShadow and text
 * functions paint. Text first goes through FitSize, which leaves the chosen font selected in the
 * context, and then through MoveToCentred, which measures with that font, so this order must hold.
 * The text functions wrap both in a save and restore so that font and colour do not leak to the
 * caller.
 */
#include "assets/artgen/Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/artgen/Cairo.h"

namespace zumbra::artgen {

Rgba Mix(Rgba a, Rgba b, double t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, double a) {
    return Rgba{c.r, c.g, c.b, a};
}

void SetColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, or opposite corners would overlap: a 10 x 4 box
    // with r = 4 gets r = 2.
    r = std::min({r, w / 2, h / 2});
    constexpr double kQuarter = std::numbers::pi / 2;
    // Keeps the first arc from being joined by a line to an earlier current point. The straight
    // sides need no calls, since cairo_arc links each corner to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c) {
    RoundedRect(cr, x, y, w, h, r);
    SetColor(cr, c);
    cairo_fill(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation) {
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, even ones on the outer radius. Since y grows downward,
        // -pi/2 points up.
        const double a = -std::numbers::pi / 2 + rotation + std::numbers::pi * i / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void SetVerticalGradient(cairo_t* cr, double y, double h, Rgba top, Rgba bottom) {
    PatternPtr pattern(cairo_pattern_create_linear(0, y, 0, y + h));
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // The context takes its own reference, so the local handle may go when the function returns.
    cairo_set_source(cr, pattern.get());
}

void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    PatternPtr pattern(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, outer.r, outer.g, outer.b, outer.a);
    // Beyond r the outer colour carries on, because gradients pad by default.
    cairo_set_source(cr, pattern.get());
}

void DropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double opacity) {
    constexpr int kSteps = 6;
    for (int i = kSteps; i >= 1; --i) {
        // The layers overlap, so the shadow is densest inside and fades outwards. With spread 10
        // the widest layer reaches 6 above the box and 14 below it, owing to the downward shift of
        // 4.
        const double grow = spread * i / kSteps;
        RoundedRect(cr, x - grow, y - grow + spread * 0.4, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, opacity / kSteps);
        cairo_fill(cr);
    }
}

namespace {

void SelectFont(cairo_t* cr, Weight weight, double size) {
    cairo_select_font_face(
        cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
        weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Shrinks in one proportional step rather than a search: size 40 with an advance of 200 and a
// limit of 150 gives 30. A limit of zero or less means no limit.
double FitSize(cairo_t* cr, const std::string& text, double size, Weight weight, double maxWidth) {
    SelectFont(cr, weight, size);
    if (maxWidth <= 0) {
        return size;
    }
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.x_advance > maxWidth && extents.x_advance > 0) {
        size = size * maxWidth / extents.x_advance;
        SelectFont(cr, weight, size);
    }
    return size;
}

// Moves to the baseline start that centres `text` on (cx, cy) by its ink box.
void MoveToCentred(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centre vertically on cap height so mixed-case captions sit the same way.
    const double capHeight = font.ascent * 0.72;
    // The baseline goes below cy by half the cap height: an ascent of 20 gives 14.4, so 7.2.
    cairo_move_to(cr, cx - extents.x_advance / 2, cy + capHeight / 2);
}

}  // namespace

double CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Weight weight, Rgba colour, double maxWidth) {
    cairo_save(cr);
    const double used = FitSize(cr, text, size, weight, maxWidth);
    MoveToCentred(cr, text, cx, cy);
    SetColor(cr, colour);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
    return used;
}

void WrappedCenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                         Weight weight, Rgba colour, double maxWidth) {
    cairo_save(cr);
    // Measures only; nothing is drawn before the choice between one line and two.
    const double single = FitSize(cr, text, size, weight, maxWidth);
    cairo_restore(cr);
    std::size_t split = std::string::npos;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const auto distance = [&text](std::size_t i) {
            // Positions are unsigned, so the subtraction is ordered to avoid wrapping below zero.
            return i > text.size() / 2 ? i - text.size() / 2 : text.size() / 2 - i;
        };
        // The strict comparison lets the earlier space win a tie. In "ab cd ef" the middle is 4
        // and the spaces are at 2 and 5, so the split is at 5.
        if (split == std::string::npos || distance(at) < distance(split)) {
            split = at;
        }
    }
    if (single >= size * 0.9 || split == std::string::npos) {
        CenteredText(cr, text, cx, cy, size, weight, colour, maxWidth);
        return;
    }
    const std::string first = text.substr(0, split);
    const std::string second = text.substr(split + 1);
    cairo_save(cr);
    // Both lines share the smaller size, which already fits, so the calls below pass no limit. The
    // centres end up 1.2 sizes apart.
    const double used = std::min(FitSize(cr, first, size, weight, maxWidth),
                                 FitSize(cr, second, size, weight, maxWidth));
    cairo_restore(cr);
    CenteredText(cr, first, cx, cy - used * 0.6, used, weight, colour);
    CenteredText(cr, second, cx, cy + used * 0.6, used, weight, colour);
}

double OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Weight weight, Rgba fill, Rgba outline, double outlineWidth, double maxWidth) {
    cairo_save(cr);
    const double used = FitSize(cr, text, size, weight, maxWidth);
    // The text becomes a path that is stroked and filled, so leftover path pieces must go first.
    cairo_new_path(cr);
    MoveToCentred(cr, text, cx, cy);
    cairo_text_path(cr, text.c_str());
    SetColor(cr, outline);
    // The stroke is centred on the glyph edge and the fill then covers its inner half, hence the
    // doubled width.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return used;
}

}  // namespace zumbra::artgen
