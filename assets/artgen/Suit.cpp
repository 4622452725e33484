/*
 * Draws the suit symbols as vector shapes and maps card categories to suits and their properties.
 * DrawSuitSymbol moves, turns and scales the context, then calls one drawer, which works in a unit
 * box centred on the origin with y pointing down, from -0.5 at the top to 0.5 at the bottom. Line
 * widths are therefore fractions of the symbol's size too. The drawers paint back to front, so
 * later parts cover the seams of earlier ones, and they change line settings freely because
 * DrawSuitSymbol restores the context afterwards.
 */
#include "assets/artgen/Suit.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "assets/artgen/Cairo.h"
#include "assets/artgen/Draw.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

void DrawCoin(cairo_t* cr) {
    const double r = 0.5;
    cairo_arc(cr, 0, 0, r, 0, kTau);
    SetRadialGradient(cr, -0.15, -0.18, 0.7, Hex(0xFFE07A), Hex(0xC98B12));
    // Keeps the path so that the stroke can outline the same circle; a plain cairo_fill would
    // clear it. The drawers below use this pair throughout.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7A4E00));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);

    cairo_arc(cr, 0, 0, r * 0.74, 0, kTau);
    SetColor(cr, Hex(0x9A6A08));
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);

    // Twelve spokes, 30 degrees apart, run from radius 0.18 to 0.31, between the boss (0.15) and
    // the inner ring (0.37). Each cairo_move_to starts a separate line, so one stroke paints them
    // all without joining them.
    for (int i = 0; i < 12; ++i) {
        const double a = kTau * i / 12;
        cairo_move_to(cr, std::cos(a) * r * 0.36, std::sin(a) * r * 0.36);
        cairo_line_to(cr, std::cos(a) * r * 0.62, std::sin(a) * r * 0.62);
    }
    SetColor(cr, Hex(0xA87410));
    cairo_set_line_width(cr, 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    cairo_arc(cr, 0, 0, r * 0.3, 0, kTau);
    SetColor(cr, Hex(0xE8B22E));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x8A5A00));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, r * 0.12, 0, kTau);
    SetColor(cr, Hex(0xC0392B));
    cairo_fill(cr);
}

void DrawCup(cairo_t* cr) {
    const Rgba outline = Hex(0x5E160E);
    const Rgba gold = Hex(0xE9BC3A);
    // This width holds for the foot, stem, knob and bowl, until the gold band changes it.
    cairo_set_line_width(cr, 0.035);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Foot.
    cairo_move_to(cr, -0.07, 0.28);
    cairo_curve_to(cr, -0.12, 0.36, -0.3, 0.38, -0.3, 0.44);
    cairo_curve_to(cr, -0.3, 0.5, 0.3, 0.5, 0.3, 0.44);
    cairo_curve_to(cr, 0.3, 0.38, 0.12, 0.36, 0.07, 0.28);
    cairo_close_path(cr);
    SetColor(cr, gold);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_stroke(cr);

    // Stem with a knob.
    cairo_rectangle(cr, -0.05, -0.02, 0.1, 0.32);
    SetColor(cr, gold);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_stroke(cr);
    // The squashed scale applies only while the ellipse's path is built. cairo_restore leaves the
    // path in place, and stroking after it gives an outline of even thickness instead of one
    // flattened with the ellipse. The rim is made the same way.
    cairo_save(cr);
    cairo_translate(cr, 0, 0.13);
    cairo_scale(cr, 0.11, 0.05);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    SetColor(cr, gold);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_stroke(cr);

    // Bowl.
    cairo_move_to(cr, -0.4, -0.4);
    cairo_curve_to(cr, -0.4, -0.1, -0.2, 0.02, 0, 0.02);
    cairo_curve_to(cr, 0.2, 0.02, 0.4, -0.1, 0.4, -0.4);
    // The straight closing edge at y = -0.4 is hidden later by the rim, which covers -0.48 to
    // -0.34.
    cairo_close_path(cr);
    SetVerticalGradient(cr, -0.45, 0.47, Hex(0xE25A48), Hex(0x9C2318));
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_stroke(cr);
    // A band of gold round the bowl.
    cairo_move_to(cr, -0.36, -0.22);
    cairo_curve_to(cr, -0.2, -0.16, 0.2, -0.16, 0.36, -0.22);
    SetColor(cr, gold);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);

    // Rim.
    cairo_save(cr);
    cairo_translate(cr, 0, -0.41);
    cairo_scale(cr, 0.41, 0.07);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    SetColor(cr, gold);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
}

void DrawSword(cairo_t* cr) {
    const Rgba outline = Hex(0x1E3550);
    cairo_set_line_width(cr, 0.022);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Blade, point up.
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, 0.055, -0.4);
    cairo_line_to(cr, 0.05, 0.17);
    cairo_line_to(cr, -0.05, 0.17);
    cairo_line_to(cr, -0.055, -0.4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE3EAF1));
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.44);
    cairo_line_to(cr, 0, 0.15);
    SetColor(cr, Hex(0x93A6BA));
    cairo_set_line_width(cr, 0.018);
    cairo_stroke(cr);

    // Cross-guard.
    RoundedRect(cr, -0.17, 0.16, 0.34, 0.06, 0.03);
    SetColor(cr, Hex(0x2E6DA4));
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    // cairo_arc joins the second circle to the first with a line. Both start at angle 0 at the
    // same height, so that line encloses no area and the fill shows two separate discs; a stroke
    // here would show it.
    cairo_arc(cr, -0.17, 0.19, 0.035, 0, kTau);
    cairo_arc(cr, 0.17, 0.19, 0.035, 0, kTau);
    SetColor(cr, Hex(0xE9BC3A));
    cairo_fill(cr);

    // Grip wrapped in cord.
    cairo_rectangle(cr, -0.035, 0.22, 0.07, 0.2);
    SetColor(cr, Hex(0x244F7A));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The four cords start at y = 0.24, 0.29, 0.34 and 0.39. The last ends at 0.415, still
        // within the grip, which stops at 0.42.
        const double y = 0.24 + i * 0.05;
        cairo_move_to(cr, -0.035, y);
        cairo_line_to(cr, 0.035, y + 0.025);
    }
    SetColor(cr, Hex(0x9CC3E6));
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);

    // Pommel.
    cairo_arc(cr, 0, 0.455, 0.045, 0, kTau);
    SetColor(cr, Hex(0xE9BC3A));
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, 0.015);
    cairo_stroke(cr);
}

void DrawClub(cairo_t* cr) {
    const Rgba outline = Hex(0x3F230C);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // The knotty staff: a rounded head tapering to a blunt foot.
    cairo_move_to(cr, -0.07, 0.47);
    cairo_curve_to(cr, -0.08, 0.3, -0.1, 0.05, -0.12, -0.2);
    cairo_curve_to(cr, -0.16, -0.23, -0.16, -0.3, -0.13, -0.33);
    cairo_curve_to(cr, -0.16, -0.45, -0.06, -0.51, 0.01, -0.5);
    cairo_curve_to(cr, 0.1, -0.51, 0.17, -0.43, 0.14, -0.34);
    cairo_curve_to(cr, 0.17, -0.28, 0.16, -0.21, 0.12, -0.19);
    cairo_curve_to(cr, 0.1, 0.05, 0.085, 0.3, 0.07, 0.47);
    // A curve stays short of its control points: with these at 0.51 the foot reaches only 0.5. The
    // head's top is held near -0.5 likewise.
    cairo_curve_to(cr, 0.05, 0.51, -0.05, 0.51, -0.07, 0.47);
    cairo_close_path(cr);
    // The gradient runs across the staff, with its lightest stop slightly left of the middle (x =
    // -0.015), which makes the wood look round. cairo_set_source takes its own reference, so the
    // pattern may be released when `grain` goes out of scope.
    const PatternPtr grain(cairo_pattern_create_linear(-0.15, 0, 0.15, 0));
    cairo_pattern_add_color_stop_rgb(grain.get(), 0, 0.36, 0.22, 0.1);
    cairo_pattern_add_color_stop_rgb(grain.get(), 0.45, 0.6, 0.4, 0.2);
    cairo_pattern_add_color_stop_rgb(grain.get(), 1, 0.33, 0.2, 0.09);
    cairo_set_source(cr, grain.get());
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);

    // Leaves sprouting from the side knots.
    const double sprouts[][3] = {{-0.085, -0.02, -1.0}, {0.08, 0.16, 1.0}};
    for (const auto& sprout : sprouts) {
        const double side = sprout[2];
        cairo_save(cr);
        cairo_translate(cr, sprout[0], sprout[1]);
        // `side` flips both the turn and the x coordinates, so the left leaf is a true mirror
        // image of the right. After the turn the tip sits about 0.17 outward and 0.04 below the
        // root.
        cairo_rotate(cr, side * 0.5);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 0.03, -0.07, side * 0.12, -0.09, side * 0.17, -0.05);
        cairo_curve_to(cr, side * 0.11, 0.0, side * 0.05, 0.02, 0, 0);
        cairo_restore(cr);
        SetColor(cr, Hex(0x3C8D3F));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x1F5A22));
        cairo_set_line_width(cr, 0.012);
        cairo_stroke(cr);
    }

    // Knots where branches were cut.
    const double knots[][2] = {{-0.06, -0.3}, {0.06, -0.05}, {-0.03, 0.2}, {0.02, 0.38}};
    for (const auto& knot : knots) {
        cairo_save(cr);
        cairo_translate(cr, knot[0], knot[1]);
        cairo_scale(cr, 0.035, 0.022);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_restore(cr);
        SetColor(cr, Hex(0x4E2C10));
        cairo_fill(cr);
    }
}

}  // namespace

Suit SuitOfCategory(int category) {
    // The range is checked before the cast, because casting an unlisted number would yield a Suit
    // that matches no case in the switches below. Categories 0 to 3 pass; -1 and 4 throw. The cast
    // relies on the enum values being the category numbers.
    if (category < 0 || category >= kSuitCount) {
        throw std::out_of_range("card category " + std::to_string(category));
    }
    return static_cast<Suit>(category);
}

std::string SuitName(Suit suit) {
    switch (suit) {
        case Suit::Cups:
            return "cups";
        case Suit::Coins:
            return "coins";
        case Suit::Swords:
            return "swords";
        case Suit::Clubs:
            return "clubs";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new suit is not handled.
    return "unknown";
}

// The counts do not follow the enum order (coins are 1 and cups 2, against enum values 1 and 0),
// so they cannot be computed from the value.
int FrameBreaks(Suit suit) {
    switch (suit) {
        case Suit::Coins:
            return 1;
        case Suit::Cups:
            return 2;
        case Suit::Swords:
            return 3;
        case Suit::Clubs:
            return 4;
    }
    return 0;
}

double GripOffset(Suit suit) {
    switch (suit) {
        case Suit::Swords:
            // The middle of the sword's grip, which spans 0.22 to 0.42 in DrawSword; the two must
            // change together. At size 100 the hand sits 32 pixels below the centre.
            return 0.32;
        case Suit::Clubs:
            return 0.4;
        case Suit::Coins:
        case Suit::Cups:
            // Coins and cups have no handle, so they are held at the bottom of the unit box.
            return 0.5;
    }
    return 0.5;
}

void DrawSuitSymbol(cairo_t* cr, Suit suit, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    // Cairo applies the latest transform to points first: the symbol is scaled, then turned about
    // its own centre, then moved. At size 100, centre (50, 60) and angle 0, the sword's tip at (0,
    // -0.5) lands on (50, 10). `size` must not be zero, as a matrix that cannot be inverted puts
    // the context into an error state.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // cairo_save does not set the path aside, so one left by the caller would be painted with the
    // symbol's first fill. The caller's unfinished path is lost.
    cairo_new_path(cr);
    switch (suit) {
        case Suit::Coins:
            DrawCoin(cr);
            break;
        case Suit::Cups:
            DrawCup(cr);
            break;
        case Suit::Swords:
            DrawSword(cr);
            break;
        case Suit::Clubs:
            DrawClub(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace zumbra::artgen
