/*
 * Declares the card sprites and paints them: faces, backs, selection rings, stacks, shadows and
 * the dealer coin. AddCardArt stores closures that the atlas calls later, with the origin at the
 * sprite's corner. A face is built in layers, from body and frame through pips or a figure to the
 * corner indices on top, so the order of those calls matters. Many positions inside a face are
 * fixed pixels rather than fractions of the size passed in, so a change of card size means
 * revisiting them.
 */
#include "assets/artgen/CardArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "assets/artgen/Draw.h"
#include "assets/artgen/Figure.h"
#include "assets/artgen/Suit.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Corner radius of the card outline and its shadow; the selection ring derives its own radii from
// it.
constexpr double kCorner = 12;

// A place as fractions of the pip area, measured from its top-left corner; PaintPips turns it into
// pixels.
struct Pip {
    double u;
    double v;
};

// Pip places in the pip area, as on a printed deck.
std::vector<Pip> PipLayout(int value) {
    switch (value) {
        case 1:
            return {{0.5, 0.5}};
        case 2:
            return {{0.5, 0.18}, {0.5, 0.82}};
        case 3:
            return {{0.5, 0.14}, {0.5, 0.5}, {0.5, 0.86}};
        case 4:
            return {{0.25, 0.18}, {0.75, 0.18}, {0.25, 0.82}, {0.75, 0.82}};
        case 5:
            return {{0.25, 0.16}, {0.75, 0.16}, {0.5, 0.5}, {0.25, 0.84}, {0.75, 0.84}};
        case 6:
            return {{0.25, 0.13}, {0.75, 0.13}, {0.25, 0.5},
                    {0.75, 0.5},  {0.25, 0.87}, {0.75, 0.87}};
        case 7:
            // The grid of six, spread a little further apart, with the odd pip at 0.3, halfway
            // between the top and middle rows.
            return {{0.25, 0.1}, {0.75, 0.1}, {0.5, 0.3}, {0.25, 0.5},
                    {0.75, 0.5}, {0.25, 0.9}, {0.75, 0.9}};
        default:
            // Other values have no pips; PaintFace gives those above 7 a figure instead.
            return {};
    }
}

// Symbol size in pixels, shrinking as the pips crowd the area. Coins get 92 for the ace, 42 for 2
// and 3, 34 for 4 to 6 and 32 for 7. PaintPips scales all but the ace down further.
double PipSize(Suit suit, int value) {
    const bool long_ = suit == Suit::Swords || suit == Suit::Clubs;
    if (value == 1) {
        return long_ ? 168 : (suit == Suit::Coins ? 92 : 112);
    }
    const bool few = value <= 3;
    if (long_) {
        return few ? 62 : 54;
    }
    if (suit == Suit::Coins) {
        return few ? 42 : (value == 7 ? 32 : 34);
    }
    return few ? 50 : (value == 7 ? 38 : 42);
}

void CardShape(cairo_t* cr, double w, double h) {
    // A stroke is centred on its path, so the inset of 1 keeps a 2-pixel edge line inside the
    // sprite, where the clip would otherwise cut off its outer half.
    RoundedRect(cr, 1, 1, w - 2, h - 2, kCorner);
}

void PaintCardBody(cairo_t* cr, double w, double h, const Palette& palette) {
    CardShape(cr, w, h);
    SetVerticalGradient(cr, 0, h, palette.cardTop, palette.cardBottom);
    // Keeps the path so that the edge stroke below can reuse it.
    cairo_fill_preserve(cr);
    SetColor(cr, palette.cardEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The frame line of a Spanish card, broken once per suit rank on the top and bottom edges.
void PaintFrame(cairo_t* cr, double w, double h, Theme theme, Suit suit) {
    const Palette& palette = PaletteOf(theme);
    const Rgba ink = WithAlpha(SuitInk(theme, suit), 0.8);
    RoundedRect(cr, 9, 9, w - 18, h - 18, 7);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    const int breaks = FrameBreaks(suit);
    constexpr double kGap = 6;
    constexpr double kStep = 12;
    // Centres the row of breaks on the card. With 3 breaks and a width of 150, the first is at 75
    // - 12 = 63 and the others at 75 and 87.
    const double first = w / 2 - kStep * (breaks - 1) / 2.0;
    for (int i = 0; i < breaks; ++i) {
        const double cx = first + kStep * i;
        // A break is a patch painted over the finished line: the line covers y 8 to 10 and the
        // patch 6 to 12, so it hides the line's whole thickness.
        cairo_rectangle(cr, cx - kGap / 2, 6, kGap, 6);
        // The patch has to match the body's gradient at that height. Nine pixels down a card of
        // 230 is about 0.04 of the way, and the bottom patch mirrors that with 0.96.
        SetColor(cr, Mix(palette.cardTop, palette.cardBottom, 0.04));
        cairo_fill(cr);
        cairo_rectangle(cr, cx - kGap / 2, h - 12, kGap, 6);
        SetColor(cr, Mix(palette.cardTop, palette.cardBottom, 0.96));
        cairo_fill(cr);
    }
}

// Jumbo corner indices: a card is shown as small as about 50 × 76 pixels (a third of this art),
// and its numeral must still be 12 pixels tall there, so it is drawn 38 pixels tall here (DejaVu
// Sans Bold's digits are 0.73 of the font size), on a plate of card colour just larger than its
// ink that keeps a pip reaching into the corner from running under it. "10" is narrowed rather
// than made smaller. The suit shows in the pips or the figure and in the frame's breaks, as on
// Spanish cards.
constexpr double kIndexFontSize = 52;
constexpr double kIndexCentreX = 30;
constexpr double kIndexCentreY = 31;
constexpr double kIndexMaxWidth = 46;

void PaintIndex(cairo_t* cr, Theme theme, Suit suit, int value) {
    const std::string text = std::to_string(value);
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kIndexFontSize);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // Narrows only text whose ink is too wide: 57.5 pixels of ink gives 46 / 57.5 = 0.8 and a
    // plate 56 wide, while narrower text keeps a factor of 1.
    const double squeeze = ink.width > kIndexMaxWidth ? kIndexMaxWidth / ink.width : 1.0;
    const double plateWidth = ink.width * squeeze + 10;
    const double plateHeight = ink.height + 10;
    RoundedRect(cr, kIndexCentreX - plateWidth / 2, kIndexCentreY - plateHeight / 2, plateWidth,
                plateHeight, 6);
    SetColor(cr, Mix(PaletteOf(theme).cardTop, PaletteOf(theme).cardBottom, 0.1));
    cairo_fill(cr);
    // Translation comes before scaling; the other way round, the squeeze would also shift the
    // centre sideways.
    cairo_translate(cr, kIndexCentreX, kIndexCentreY);
    cairo_scale(cr, squeeze, 1.0);
    // Bearing plus half the size is the middle of the ink as seen from the text origin. Stepping
    // back by it centres the visible ink rather than the advance width, which includes blank
    // space.
    cairo_move_to(cr, -(ink.x_bearing + ink.width / 2), -(ink.y_bearing + ink.height / 2));
    SetColor(cr, SuitInk(theme, suit));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void PaintIndices(cairo_t* cr, double w, double h, Theme theme, Suit suit, int value) {
    PaintIndex(cr, theme, suit, value);
    cairo_save(cr);
    // Moving to the far corner and turning by half a circle sends a point (30, 31) to (w - 30, h -
    // 31), so the same painter gives the second index upside down in the opposite corner.
    cairo_translate(cr, w, h);
    cairo_rotate(cr, std::numbers::pi);
    PaintIndex(cr, theme, suit, value);
    cairo_restore(cr);
}

void PaintPips(cairo_t* cr, Theme theme, Suit suit, int value) {
    // Narrower than the frame, so the corner indices' plates cover little of the outer pips.
    constexpr double kAreaX = 44;
    // The area runs from x 44 to 106 and y 26 to 204. Its centre is (75, 115), the point used for
    // the ace's halo, so the two must move together.
    constexpr double kAreaY = 26;
    constexpr double kAreaW = 62;
    constexpr double kAreaH = 178;
    // The ace keeps its full size; the seven of Coins, for instance, comes to 32 * 0.86, about
    // 27.5 pixels.
    const double size = PipSize(suit, value) * (value == 1 ? 1.0 : 0.86);
    const bool long_ = suit == Suit::Swords || suit == Suit::Clubs;
    if (value == 1) {
        // The ace's symbol sits on a soft halo, as on printed aces.
        SetRadialGradient(cr, 75, 115, 62, WithAlpha(SuitInk(theme, suit), 0.16),
                          WithAlpha(SuitInk(theme, suit), 0));
        // The disc has the same radius as the gradient, which has faded to nothing there, so no
        // rim shows.
        cairo_arc(cr, 75, 115, 62, 0, kTau);
        cairo_fill(cr);
    }
    for (const Pip& pip : PipLayout(value)) {
        // A pip at {0.25, 0.18} lands at x = 44 + 15.5 = 59.5 and y = 26 + 32.04 = 58.04.
        const double x = kAreaX + pip.u * kAreaW;
        const double y = kAreaY + pip.v * kAreaH;
        double angle = 0;
        // The lean is 0.16 radians, about 9 degrees, in opposite directions left and right of the
        // middle; pips in the centre column and the ace stay upright.
        if (long_ && value > 1) {
            // Long pips lean towards the middle, a nod to the crossed swords and clubs.
            angle = pip.u < 0.5 ? 0.16 : (pip.u > 0.5 ? -0.16 : 0);
        }
        DrawSuitSymbol(cr, suit, x, y, size, angle);
    }
}

void PaintFace(cairo_t* cr, double w, double h, Theme theme, Suit suit, int value) {
    const Palette& palette = PaletteOf(theme);
    PaintCardBody(cr, w, h, palette);
    PaintFrame(cr, w, h, theme, suit);
    // AddCardArt declares values 1 to 10, so 8, 9 and 10 take the figure branch.
    if (value <= 7) {
        PaintPips(cr, theme, suit, value);
    } else {
        constexpr double kPanelX = 34;
        constexpr double kPanelY = 17;
        constexpr double kPanelW = 82;
        constexpr double kPanelH = 196;
        RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, 6);
        SetColor(cr, palette.figurePanel);
        cairo_fill_preserve(cr);
        SetColor(cr, WithAlpha(SuitInk(theme, suit), 0.45));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The figure gets the panel less 1 pixel on each side, which leaves the panel's outline
        // visible.
        DrawFigure(cr, FigureOfValue(value), suit, theme, kPanelX + 1, kPanelY + 1, kPanelW - 2,
                   kPanelH - 2);
    }
    // Painted last so that the index plates lie over any pip or panel that reaches a corner.
    PaintIndices(cr, w, h, theme, suit, value);
}

void PaintBack(cairo_t* cr, double w, double h, Theme theme) {
    const bool light = theme == Theme::Light;
    const Rgba base = light ? Hex(0x9E2A2B) : Hex(0x1F4E46);
    const Rgba baseDark = light ? Hex(0x6E1719) : Hex(0x123430);
    const Rgba line = light ? Hex(0xF3D58A, 0.55) : Hex(0x7FD1B3, 0.35);
    const Rgba border = light ? Hex(0xFDF8EC) : Hex(0x34373D);

    CardShape(cr, w, h);
    SetColor(cr, border);
    cairo_fill_preserve(cr);
    SetColor(cr, light ? Hex(0xB9A57C) : Hex(0x5A5E68));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    cairo_save(cr);
    RoundedRect(cr, 9, 9, w - 18, h - 18, 7);
    // Holds the lattice within the frame, while the preserved path is filled with the background
    // gradient.
    cairo_clip_preserve(cr);
    SetRadialGradient(cr, w / 2, h / 2, h * 0.6, base, baseDark);
    cairo_fill(cr);
    // A diamond lattice.
    for (double d = -h; d < w + h; d += 16) {
        // Each pass adds two mirrored diagonals that span the full height. Starting at -h brings
        // in those that enter through the left edge. They are gathered into one path and stroked
        // once, so the translucent lines do not get denser where they cross.
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    SetColor(cr, line);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Central medallion with the four suits round a Z.
    const double cx = w / 2;
    const double cy = h / 2;
    cairo_arc(cr, cx, cy, 36, 0, kTau);
    SetColor(cr, border);
    cairo_fill_preserve(cr);
    SetColor(cr, light ? Hex(0xE9BC3A) : Hex(0x66C9A1));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    OutlinedText(cr, "Z", cx, cy, 38, Weight::Bold, light ? Hex(0x9E2A2B) : Hex(0x66C9A1),
                 light ? Hex(0xE9BC3A) : Hex(0x123430), 1.5);
    // The suits stand clear of the medallion's radius of 36, with those above and below at 64 and
    // those at the sides at 50.
    DrawSuitSymbol(cr, Suit::Coins, cx, cy - 64, 24);
    DrawSuitSymbol(cr, Suit::Cups, cx, cy + 64, 26);
    DrawSuitSymbol(cr, Suit::Swords, cx - 50, cy, 40);
    DrawSuitSymbol(cr, Suit::Clubs, cx + 50, cy, 40);
    // Stroked once the clip has been lifted; under it, the outer half of this line would be lost.
    RoundedRect(cr, 9, 9, w - 18, h - 18, 7);
    SetColor(cr, light ? Hex(0xE9BC3A) : Hex(0x66C9A1, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A glowing ring round the card with a clear middle: it reads the same drawn under the card
// (its resting order is the lowest of the card's parts) or over it.
void PaintSelection(cairo_t* cr, double w, double h, Theme theme) {
    const Rgba glow = theme == Theme::Light ? Hex(0xFFD54A) : Hex(0x7DF0C0);
    // The sprite is 40 pixels wider and taller than a card, so the margin is 20, `solid` 12 and
    // `inner` 26. The bright ring thus runs from 8 pixels outside the card's edge to 6 inside it.
    // The margin comes from the width alone, so both dimensions must grow by the same amount.
    const double margin = (w - kCardWidth) / 2;
    const double solid = margin - 8;
    const double inner = margin + 6;
    // With this rule, two nested outlines in one path fill only the band between them, which
    // leaves the middle clear. The restore in AtlasBuilder::Write puts the rule back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    constexpr int kRings = 8;
    for (int i = kRings; i >= 1; --i) {
        // Grows from 1.375 for the smallest ring to 11 for the largest, which stops 1 pixel short
        // of the sprite's edge. The rings overlap near the card, so their faint fills add up there
        // and thin out away from it.
        const double grow = (solid - 1) * i / kRings;
        RoundedRect(cr, solid - grow, solid - grow, w - 2 * solid + 2 * grow,
                    h - 2 * solid + 2 * grow, kCorner + 8 + grow);
        RoundedRect(cr, inner, inner, w - 2 * inner, h - 2 * inner, kCorner - 4);
        SetColor(cr, WithAlpha(glow, 0.12));
        cairo_fill(cr);
    }
    RoundedRect(cr, solid, solid, w - 2 * solid, h - 2 * solid, kCorner + 8);
    RoundedRect(cr, inner, inner, w - 2 * inner, h - 2 * inner, kCorner - 4);
    SetColor(cr, glow);
    cairo_fill(cr);
}

void PaintShade(cairo_t* cr, double w, double h) {
    CardShape(cr, w, h);
    SetColor(cr, Hex(0x141414));
    cairo_fill(cr);
}

void PaintShadow(cairo_t* cr, double w, double h) {
    // The sprite is 20 pixels larger than a card each way, so this inset gives a card-sized shadow
    // with room round it for the soft edge.
    DropShadow(cr, 10, 10, w - 20, h - 20, kCorner, 8, 0.45);
}

void PaintStack(cairo_t* cr, double w, double h, Theme theme, bool glow) {
    constexpr double kCardW = 120;
    constexpr double kCardH = 184;
    // Shifts the first card left and down to make room for the fan. At 176 by 236 it starts at
    // (20, 34) and the third at (36, 22), so the fan spans x 20 to 156, centred on 88.
    const double x0 = (w - kCardW) / 2 - 8;
    const double y0 = (h - kCardH) / 2 + 8;
    if (glow) {
        const Rgba halo = theme == Theme::Light ? Hex(0xFFD54A) : Hex(0x66E0B0);
        // Twelve faint layers, from 19.2 down to 1.6 pixels beyond the fan's bounds, build up
        // towards the cards. The extra 16 and 12 in their size are the third card's offsets.
        for (int i = 12; i >= 1; --i) {
            const double grow = i * 1.6;
            RoundedRect(cr, x0 - grow, y0 - 12 - grow, kCardW + 16 + 2 * grow,
                        kCardH + 12 + 2 * grow, 12 + grow);
            SetColor(cr, WithAlpha(halo, 0.1));
            cairo_fill(cr);
        }
    }
    DropShadow(cr, x0 + 4, y0, kCardW, kCardH, 10, 6, 0.35);
    // Three cards fanned slightly, each a small back.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x0 + i * 8, y0 - i * 6);
        // Scaling the full-size back keeps its fixed measurements in proportion; the translation
        // stays outside the scale, so the 8 and 6 pixel steps are not reduced.
        cairo_scale(cr, kCardW / kCardWidth, kCardH / kCardHeight);
        PaintBack(cr, kCardWidth, kCardHeight, theme);
        cairo_restore(cr);
    }
    if (glow) {
        // Outlines the top card only, whose offsets are 2 * 8 = 16 across and 2 * 6 = 12 up; a
        // change to the fan's steps must be repeated here.
        RoundedRect(cr, x0 + 16, y0 - 12, kCardW, kCardH, 10);
        SetColor(cr, theme == Theme::Light ? Hex(0xFFD54A) : Hex(0x66E0B0));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void PaintDealerCoin(cairo_t* cr, double w, double h) {
    // A radius of half the width turns the square into a circle: at 96 pixels, it is 80 across
    // with a radius of 40.
    DropShadow(cr, 8, 8, w - 16, h - 16, (w - 16) / 2, 4, 0.35);
    DrawSuitSymbol(cr, Suit::Coins, w / 2, h / 2, w - 12);
    // A pale disc over the middle of the coin gives the letter a plain ground.
    cairo_arc(cr, w / 2, h / 2, w * 0.2, 0, kTau);
    SetColor(cr, Hex(0xFFF4D0));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7A4E00));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    CenteredText(cr, "D", w / 2, h / 2, w * 0.28, Weight::Bold, Hex(0x7A4E00));
}

}  // namespace

void PaintCardFace(cairo_t* cr, double w, double h, Theme theme, int category, int value) {
    PaintFace(cr, w, h, theme, SuitOfCategory(category), value);
}

void PaintCardBack(cairo_t* cr, double w, double h, Theme theme) {
    PaintBack(cr, w, h, theme);
}

// Face sprites are declared under this name, so lookups should build it here too; the value is
// written without padding, as in "_1" and "_10".
std::string CardFaceName(Theme theme, int category, int value) {
    return "card_" + ThemeName(theme) + "_" + SuitName(SuitOfCategory(category)) + "_" +
           std::to_string(value);
}

void AddCardArt(AtlasBuilder& atlas) {
    for (const Theme theme : kThemes) {
        for (int category = 0; category < kSuitCount; ++category) {
            const Suit suit = SuitOfCategory(category);
            for (int value = 1; value <= 10; ++value) {
                atlas.Add(CardFaceName(theme, category, value), kCardWidth, kCardHeight,
                          [theme, suit, value](cairo_t* cr, double w, double h) {
                              // The values are captured by copy because the painter runs long
                              // after these loops have ended.
                              PaintFace(cr, w, h, theme, suit, value);
                          });
            }
        }
        const std::string name = ThemeName(theme);
        atlas.Add("card_back_" + name, kCardWidth, kCardHeight,
                  [theme](cairo_t* cr, double w, double h) { PaintBack(cr, w, h, theme); });
        // PaintSelection derives its margin from these extra 40 pixels.
        atlas.Add("card_selected_" + name, kCardWidth + 40, kCardHeight + 40,
                  [theme](cairo_t* cr, double w, double h) { PaintSelection(cr, w, h, theme); });
        for (const bool glow : {false, true}) {
            atlas.Add(std::string(glow ? "stack_glow_" : "stack_") + name, 176, 236,
                      [theme, glow](cairo_t* cr, double w, double h) {
                          PaintStack(cr, w, h, theme, glow);
                      });
        }
    }
    // These sprites do not depend on the theme, so they stay outside the loop; declaring them
    // again for a second theme would make Add throw.
    atlas.Add("card_shade", kCardWidth, kCardHeight, PaintShade);
    atlas.Add("card_shadow", kCardWidth + 20, kCardHeight + 20, PaintShadow);
    atlas.Add("dealer_coin", 96, 96, PaintDealerCoin);
}

}  // namespace zumbra::artgen
