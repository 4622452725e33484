/*
 * Paints the court figures from layered shapes, later ones covering earlier ones. DrawFigure picks
 * the colours, clips to the panel, and moves the origin to its centre with 100 units to the panel
 * height; the painter for the figure then works in those units, with x = 0 in the middle and y
 * growing downward. The painters share FillStroke, Ellipse, Limb and Head, and finish with
 * HeldSymbol so that the symbol and the fist lie on top. Line cap, join and transform changes stay
 * in the context until DrawFigure restores it.
 */
#include "assets/artgen/Figure.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "assets/artgen/Draw.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Colours of one figure, plus the outline width `line` in grid units.
struct Style {
    Rgba robe, robeShade, skin, hair, outline, gold, hose, trim;
    double line;
};

Style StyleFor(Suit suit, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    // The robe takes the light theme's ink whatever the theme, so a suit keeps its robe colour;
    // only outline and hose differ between themes.
    const Rgba robe = SuitInk(Theme::Light, suit);
    return Style{
        .robe = robe,
        .robeShade = Mix(robe, Hex(0x000000), 0.3),
        .skin = Hex(0xF1C8A0),
        .hair = Hex(0x5A3A22),
        .outline = theme == Theme::Light ? palette.outline : Hex(0x0D0E10),
        .gold = Hex(0xE9BC3A),
        .hose = theme == Theme::Light ? Hex(0x4B3B2F) : Hex(0x6B5A4C),
        .trim = Hex(0xFAF4E6),
        .line = 0.9,
    };
}

// Fills, then strokes the same path and leaves it empty for the next shape. On a path that was not
// closed, the fill closes it by itself but the stroke leaves that last edge without a line; the
// feather, tail, ear and plume use this.
void FillStroke(cairo_t* cr, Rgba fill, const Style& style) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, style.outline);
    cairo_set_line_width(cr, style.line);
    cairo_stroke(cr);
}

// Appends an ellipse as a unit circle under a stretched transform. The transform is restored
// before the caller strokes, so the outline has an even width; the path itself survives the
// restore.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
}

void Head(cairo_t* cr, const Style& style, double cx, double cy, double r, bool beard) {
    Ellipse(cr, cx, cy, r, r * 1.08);
    FillStroke(cr, style.skin, style);
    // Hair over the crown of the head.
    cairo_new_path(cr);
    // With y downward, pi to 2 pi runs over the top of the head. The slightly larger radius covers
    // the skin outline there.
    cairo_arc(cr, cx, cy - r * 0.1, r * 1.02, std::numbers::pi, kTau);
    cairo_close_path(cr);
    SetColor(cr, style.hair);
    cairo_fill(cr);
    if (beard) {
        // The first curve is the lower edge of the beard, the second returns along its upper edge.
        // With r = 6 they pass 8.7 and 3.3 below the head's centre in the middle.
        cairo_move_to(cr, cx - r * 0.9, cy + r * 0.1);
        cairo_curve_to(cr, cx - r * 0.8, cy + r * 1.9, cx + r * 0.8, cy + r * 1.9, cx + r * 0.9,
                       cy + r * 0.1);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.7, cx - r * 0.4, cy + r * 0.7, cx - r * 0.9,
                       cy + r * 0.1);
        SetColor(cr, Hex(0x8A6A50));
        cairo_fill(cr);
    }
    // Eyes.
    cairo_arc(cr, cx - r * 0.35, cy, r * 0.12, 0, kTau);
    // A line joins the two eyes in the path, but it runs out and back along the same height, so
    // the fill shows nothing of it.
    cairo_arc(cr, cx + r * 0.35, cy, r * 0.12, 0, kTau);
    SetColor(cr, style.outline);
    cairo_fill(cr);
}

// Draws a thick line with an outline by stroking twice, wide in the outline colour and then
// narrower on top. A width of 4.6 is first stroked at 6.4, leaving 0.9 showing on each side. The
// round caps extend past both end points by half the stroke width.
void Limb(cairo_t* cr, const Style& style, double x0, double y0, double x1, double y1, double width,
          Rgba colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, style.outline);
    cairo_set_line_width(cr, width + style.line * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Sizes are in grid units; swords and clubs get the larger one. A suit without a case gets 17.
double HeldSymbolSize(Suit suit) {
    switch (suit) {
        case Suit::Coins:
            return 17;
        case Suit::Cups:
            return 19;
        case Suit::Swords:
        case Suit::Clubs:
            return 30;
    }
    return 17;
}

// Draws the symbol so that the hand at (hx, hy) holds it.
void HeldSymbol(cairo_t* cr, const Style& style, Suit suit, double hx, double hy) {
    const double size = HeldSymbolSize(suit);
    // The grip offset is a fraction of the size, so the hand stays at the same spot of the symbol
    // if the size changes. The fist is drawn afterwards to close over it.
    DrawSuitSymbol(cr, suit, hx, hy - size * GripOffset(suit), size);
    cairo_arc(cr, hx, hy, 2.2, 0, kTau);
    FillStroke(cr, style.skin, style);
}

// Draws from back to front: the tunic covers the tops of the legs and the middle of the cape,
// which leaves the cape showing at the sides.
void DrawPage(cairo_t* cr, Suit suit, const Style& style) {
    // Legs and shoes.
    Limb(cr, style, -4.5, 10, -5.5, 40, 4.6, style.hose);
    Limb(cr, style, 4.5, 10, 5.5, 40, 4.6, style.hose);
    Ellipse(cr, -7, 42.5, 4.5, 2.2);
    FillStroke(cr, style.hair, style);
    Ellipse(cr, 7, 42.5, 4.5, 2.2);
    FillStroke(cr, style.hair, style);

    // Short cape behind the shoulders.
    cairo_move_to(cr, -10, -20);
    cairo_curve_to(cr, -18, -5, -18, 8, -15, 14);
    cairo_line_to(cr, 15, 14);
    cairo_curve_to(cr, 18, 8, 18, -5, 10, -20);
    cairo_close_path(cr);
    FillStroke(cr, style.robeShade, style);

    // Tunic with a belt.
    cairo_move_to(cr, -9, -21);
    cairo_line_to(cr, 9, -21);
    cairo_line_to(cr, 13, 14);
    cairo_line_to(cr, -13, 14);
    cairo_close_path(cr);
    FillStroke(cr, style.robe, style);
    cairo_rectangle(cr, -11, -3, 22, 3);
    FillStroke(cr, style.gold, style);
    cairo_move_to(cr, 0, -21);
    cairo_line_to(cr, 0, -3);
    SetColor(cr, style.gold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // Left arm resting, right arm raised with the symbol.
    Limb(cr, style, -9, -18, -12, 2, 3.6, style.robe);
    cairo_arc(cr, -12, 3.5, 2.2, 0, kTau);
    FillStroke(cr, style.skin, style);
    // This arm ends at (10, -5), the same point HeldSymbol gets at the end; move both together.
    Limb(cr, style, 9, -18, 10, -5, 3.6, style.robe);

    Head(cr, style, 0, -28, 6, false);
    // Beret with a feather.
    Ellipse(cr, -1, -34.5, 8.5, 3.2, -0.15);
    FillStroke(cr, style.robe, style);
    cairo_move_to(cr, 4, -36);
    cairo_curve_to(cr, 8, -44, 14, -45, 17, -43);
    cairo_curve_to(cr, 13, -41, 9, -38, 5, -35);
    FillStroke(cr, style.trim, style);

    HeldSymbol(cr, style, suit, 10, -5);
}

// Draws the horse first and the rider over it. The shift to the right is not undone here but by
// the restore in DrawFigure.
void DrawKnight(cairo_t* cr, Suit suit, const Style& style) {
    // The group sits a little right of centre so the horse's head stays in the panel.
    cairo_translate(cr, 2, 0);
    const Rgba horse = Hex(0xF2ECE2);
    const Rgba horseShade = Hex(0xC9BFAF);

    // Far legs in shade, then tail, body, near legs.
    Limb(cr, style, -7, 20, -9, 42, 3.2, horseShade);
    Limb(cr, style, 11, 20, 13, 42, 3.2, horseShade);
    cairo_move_to(cr, 15, 12);
    cairo_curve_to(cr, 22, 14, 22, 26, 19, 34);
    cairo_curve_to(cr, 17, 28, 16, 20, 14, 16);
    FillStroke(cr, style.hair, style);
    // The body covers the upper ends of the far legs and the root of the tail; the near legs come
    // later and so lie over it.
    Ellipse(cr, 2, 16, 14.5, 8);
    FillStroke(cr, horse, style);
    Limb(cr, style, -10, 20, -13, 43, 3.4, horse);
    Limb(cr, style, 8, 21, 9, 43, 3.4, horse);
    // The hooves use the x of the four lower leg ends, so a moved leg needs its entry changed here
    // too.
    for (const double hx : {-9.0, 13.0, -13.0, 9.0}) {
        cairo_rectangle(cr, hx - 2.2, 42.5, 4.4, 2.5);
        SetColor(cr, style.outline);
        cairo_fill(cr);
    }

    // Neck and head, facing left.
    cairo_move_to(cr, -6, 12);
    cairo_curve_to(cr, -10, 4, -13, -2, -15, -6);
    cairo_line_to(cr, -9, -9);
    cairo_curve_to(cr, -6, -2, -2, 4, 4, 9);
    cairo_close_path(cr);
    FillStroke(cr, horse, style);
    Ellipse(cr, -16, -5, 6.2, 3.4, 0.55);
    FillStroke(cr, horse, style);
    // The ear is left open at its base, so no outline separates it from the head and neck.
    cairo_move_to(cr, -11, -9);
    cairo_line_to(cr, -10, -13);
    cairo_line_to(cr, -8, -9);
    FillStroke(cr, horse, style);
    // Mane in the suit's colour.
    cairo_move_to(cr, -9, -9);
    cairo_curve_to(cr, -5, -4, -2, 2, 3, 8);
    SetColor(cr, style.robe);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_arc(cr, -15.5, -7, 0.9, 0, kTau);
    SetColor(cr, style.outline);
    cairo_fill(cr);
    // Reins.
    cairo_move_to(cr, -18, -3);
    cairo_line_to(cr, -1, -6);
    SetColor(cr, style.hair);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // Saddle cloth.
    cairo_move_to(cr, -4, 9);
    cairo_line_to(cr, 10, 9);
    cairo_line_to(cr, 11, 21);
    cairo_line_to(cr, -5, 21);
    cairo_close_path(cr);
    FillStroke(cr, style.robe, style);
    cairo_move_to(cr, -5, 19);
    cairo_line_to(cr, 11, 19);
    SetColor(cr, style.gold);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);

    // Rider: leg along the flank, torso, arms; seated low on the saddle.
    cairo_save(cr);
    // Everything up to the restore is 4 units lower than its numbers say: the torso ends at 8,
    // which is 12 in the horse's coordinates and so inside the saddle cloth, from 9 to 21.
    cairo_translate(cr, 0, 4);
    Limb(cr, style, 3, 6, 5, 22, 4, style.hose);
    Ellipse(cr, 6, 23.5, 3.4, 1.8);
    FillStroke(cr, style.hair, style);
    cairo_move_to(cr, -3, -16);
    cairo_line_to(cr, 7, -16);
    cairo_line_to(cr, 8, 8);
    cairo_line_to(cr, -4, 8);
    cairo_close_path(cr);
    FillStroke(cr, style.robe, style);
    cairo_rectangle(cr, -4.5, 2, 13, 2.5);
    FillStroke(cr, style.gold, style);
    Limb(cr, style, -2, -13, -2, -6, 3.2, style.robe);
    Limb(cr, style, 6, -13, 9, -21, 3.2, style.robe);
    Head(cr, style, 2, -22, 5, false);
    // Helmet with a plume.
    cairo_new_path(cr);
    // The half circle is wider than the head and ends at -24, while the hair reaches down to
    // -22.5, so a strip of hair shows below the rim.
    cairo_arc(cr, 2, -24, 5.6, std::numbers::pi, kTau);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xB8C2CC), style);
    cairo_move_to(cr, 2, -29.5);
    cairo_curve_to(cr, 0, -36, -6, -37, -9, -34);
    cairo_curve_to(cr, -5, -33, -2, -31, 1, -29);
    FillStroke(cr, style.robe, style);

    // Has to come before the restore, because the hand position is in the rider's shifted
    // coordinates.
    HeldSymbol(cr, style, suit, 9, -22);
    cairo_restore(cr);
}

// Draws cape, robe, hem, collar, arms, head and crown in that order, each partly covering the one
// before.
void DrawKing(cairo_t* cr, Suit suit, const Style& style) {
    // Cape behind.
    cairo_move_to(cr, -11, -20);
    cairo_curve_to(cr, -20, -2, -21, 26, -19, 42);
    cairo_line_to(cr, 19, 42);
    cairo_curve_to(cr, 21, 26, 20, -2, 11, -20);
    cairo_close_path(cr);
    FillStroke(cr, style.robeShade, style);

    // Long robe with an ermine hem and a golden stripe.
    cairo_move_to(cr, -9, -21);
    cairo_line_to(cr, 9, -21);
    cairo_line_to(cr, 15, 41);
    cairo_line_to(cr, -15, 41);
    cairo_close_path(cr);
    FillStroke(cr, style.robe, style);
    // The stripe is filled without an outline and runs under the hem, which covers its lower end.
    cairo_rectangle(cr, -2.2, -20, 4.4, 61);
    SetColor(cr, style.gold);
    cairo_fill(cr);
    cairo_move_to(cr, -15.5, 36);
    cairo_line_to(cr, 15.5, 36);
    cairo_line_to(cr, 16, 42);
    cairo_line_to(cr, -16, 42);
    cairo_close_path(cr);
    FillStroke(cr, style.trim, style);
    // Collects five marks, at x = -12, -6, 0, 6 and 12, in one path for the single fill below.
    for (double x = -12; x <= 12; x += 6) {
        cairo_rectangle(cr, x - 0.7, 38, 1.4, 2.2);
    }
    SetColor(cr, style.outline);
    cairo_fill(cr);
    // Ermine collar.
    Ellipse(cr, 0, -20, 10.5, 3.2);
    FillStroke(cr, style.trim, style);

    // Arms: the left holds a sceptre, the right the suit symbol.
    Limb(cr, style, -9, -17, -13, 0, 3.8, style.robe);
    Limb(cr, style, -15, -12, -15, 34, 1.6, style.gold);
    cairo_arc(cr, -15, -13, 2.4, 0, kTau);
    FillStroke(cr, style.gold, style);
    // The left fist is drawn after the sceptre and overlaps its shaft at x = -15, so the hand
    // appears to hold it.
    cairo_arc(cr, -13.5, 1, 2.3, 0, kTau);
    FillStroke(cr, style.skin, style);
    Limb(cr, style, 9, -17, 11, -8, 3.8, style.robe);

    // Must follow the collar, since the beard hangs down to about -19.3 and overlaps it.
    Head(cr, style, 0, -28, 6, true);
    // Crown.
    cairo_move_to(cr, -7, -32);
    cairo_line_to(cr, -8, -40);
    cairo_line_to(cr, -4, -36);
    cairo_line_to(cr, 0, -42);
    cairo_line_to(cr, 4, -36);
    cairo_line_to(cr, 8, -40);
    cairo_line_to(cr, 7, -32);
    cairo_close_path(cr);
    FillStroke(cr, style.gold, style);
    cairo_arc(cr, 0, -35, 1.1, 0, kTau);
    SetColor(cr, Hex(0xC0392B));
    cairo_fill(cr);

    HeldSymbol(cr, style, suit, 11, -8);
}

}  // namespace

Figure FigureOfValue(int value) {
    switch (value) {
        case 8:
            return Figure::Page;
        case 9:
            return Figure::Knight;
        case 10:
            return Figure::King;
        default:
            throw std::out_of_range("no figure for card value " + std::to_string(value));
    }
}

void DrawFigure(cairo_t* cr, Figure figure, Suit suit, Theme theme, double x, double y, double w,
                double h) {
    const Style style = StyleFor(suit, theme);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    // One scale for both axes keeps the proportions, so the panel width only decides how much is
    // visible. A 100 x 150 panel has a unit of 1.5 and shows x from about -33 to 33, and y from
    // -50 to 50.
    const double unit = h / 100.0;
    cairo_scale(cr, unit, unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    switch (figure) {
        case Figure::Page:
            DrawPage(cr, suit, style);
            break;
        case Figure::Knight:
            DrawKnight(cr, suit, style);
            break;
        case Figure::King:
            DrawKing(cr, suit, style);
            break;
    }
    cairo_restore(cr);
}

}  // namespace zumbra::artgen
