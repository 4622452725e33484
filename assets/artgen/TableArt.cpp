/*
 * Paints the pictures of the table screen with cairo and registers them by name with an
 * AtlasBuilder. AddTableArt is the entry point: for a picture it hands Add a name, a size and a
 * painter that takes the cairo context, the width and the height. The helpers before it keep no
 * state between calls and lay their shapes out from w and h, partly with fixed offsets that suit
 * the sizes registered at the end. Pictures that differ by theme are added once per theme under a
 * suffixed name, the others once for both themes.
 */
#include "assets/artgen/TableArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/artgen/CardArt.h"
#include "assets/artgen/Draw.h"
#include "assets/artgen/Icon.h"
#include "assets/artgen/Language.h"
#include "assets/artgen/Suit.h"
#include "assets/artgen/Theme.h"
#include "assets/artgen/Widgets.h"

namespace zumbra::artgen {

namespace {

// A full turn in radians, the end angle that makes cairo_arc draw a whole circle.
constexpr double kTau = 2 * std::numbers::pi;

Rgba HeaderColour(Theme theme) {
    return theme == Theme::Light ? Hex(0x124A2C) : Hex(0x17191D);
}

// The top edge and the sides run along the picture's border, while the bottom edge stays 6 units
// inside it, so the lower half of the gold line is not cut off. Only the bottom corners are
// rounded: at h = 130 the sides end at y = 104 and curve into the bottom edge at y = 124.
void PaintHeader(cairo_t* cr, double w, double h, Theme theme) {
    const Rgba base = HeaderColour(theme);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 26);
    cairo_curve_to(cr, w, h - 8, w - 8, h - 6, w - 26, h - 6);
    cairo_line_to(cr, 26, h - 6);
    cairo_curve_to(cr, 8, h - 6, 0, h - 8, 0, h - 26);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 0, h, Mix(base, Hex(0xFFFFFF), 0.06), base);
    // Filling with preserve keeps the path, so the stroke below follows the same outline. A plain
    // cairo_fill would clear it and leave the stroke nothing to draw.
    cairo_fill_preserve(cr);
    SetColor(cr, PaletteOf(theme).gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A faint divider between the two halves of the header.
    cairo_move_to(cr, w / 2, 18);
    cairo_line_to(cr, w / 2, h - 24);
    SetColor(cr, Hex(0xFFFFFF, 0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Shared by the place area, the info bar and the score panel, which differ only in size and
// radius. The box is inset by 3 and its line is 2 wide, so the line reaches 1 unit outwards and
// stays 2 units clear of the picture's edge.
void PaintTranslucentBox(cairo_t* cr, double w, double h, Theme theme, double radius) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, radius);
    SetColor(cr, theme == Theme::Light ? Hex(0x000000, 0.16) : Hex(0x000000, 0.28));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF, theme == Theme::Light ? 0.22 : 0.12));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintPlaque(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    const Rgba base = theme == Theme::Light ? Hex(0x1E6B43) : Hex(0x2A2D33);
    // The shadow has to come before the plaque, which then covers all but its rim. The inset of 14
    // on each side leaves the shadow room inside the picture; at 480 by 160 the plaque itself is
    // 452 by 132.
    DropShadow(cr, 14, 14, w - 28, h - 28, 20, 10, 0.45);
    RoundedRect(cr, 14, 14, w - 28, h - 28, 20);
    SetVerticalGradient(cr, 14, h - 28, Mix(base, Hex(0xFFFFFF), 0.12), base);
    cairo_fill_preserve(cr);
    SetColor(cr, palette.gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The thin inner line sits 10 units inside the outer one, and its radius shrinks from 20 to 13
    // so the two corners look roughly parallel.
    RoundedRect(cr, 24, 24, w - 48, h - 48, 13);
    SetColor(cr, WithAlpha(palette.gold, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    DrawSuitSymbol(cr, Suit::Coins, 52, h / 2, 40);
    DrawSuitSymbol(cr, Suit::Cups, w - 52, h / 2, 44);
}

// Its signature is already that of a painter, so AddTableArt passes it without a lambda. The arrow
// takes a square based on the shorter side, 60 units at 64 by 64, which leaves a margin of 2 all
// round when the picture is square.
void PaintTurnArrow(cairo_t* cr, double w, double h) {
    DrawIcon(cr, Icon::Arrow, 2, 2, std::min(w, h) - 4, Hex(0x0F3B25), Hex(0x66C9A1));
}

// Selects the drawing in PaintScoreIcon. A new value needs a case there and an entry in the
// scoreIcons table of AddTableArt, which gives it a sprite name.
enum class ScoreIcon { Sweeps, Cards, Sevens, Coins, SevenOfCoins };

// Only the centre follows w and h. The offsets and sizes in the cases are fixed units chosen to
// fit 64 by 64, so registering the icons at another size would move the drawings without scaling
// them.
void PaintScoreIcon(cairo_t* cr, double w, double h, ScoreIcon icon) {
    const double cx = w / 2;
    const double cy = h / 2;
    switch (icon) {
        case ScoreIcon::Sweeps: {
            // A broom sweeping the board clean.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The broom is drawn upright around the origin, then appears tilted by 0.6 radians,
            // about 34 degrees anticlockwise, so the handle points to the upper left and the
            // bristles to the lower right.
            cairo_rotate(cr, -0.6);
            cairo_rectangle(cr, -2.5, -30, 5, 34);
            SetColor(cr, Hex(0xC08A4A));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x3A2A1A));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_move_to(cr, -6, 2);
            cairo_line_to(cr, 6, 2);
            cairo_line_to(cr, 14, 28);
            cairo_line_to(cr, -14, 28);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xF2C94C));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x3A2A1A));
            cairo_stroke(cr);
            // Five bristle lines at x = -8, -4, 0, 4 and 8. Their upper ends are at half that x,
            // so they fan out with the broom head. They reuse the brown and the 1.5 line width set
            // before.
            for (double x = -8; x <= 8; x += 4) {
                cairo_move_to(cr, x * 0.5, 6);
                cairo_line_to(cr, x, 27);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // Two plus-shaped glints, 10 units across. They come after cairo_restore because their
            // positions are in picture coordinates and must not be moved and tilted with the
            // broom.
            for (const auto& [sx, sy] : {std::pair{14.0, 14.0}, std::pair{50.0, 10.0}}) {
                cairo_move_to(cr, sx, sy - 5);
                cairo_line_to(cr, sx, sy + 5);
                cairo_move_to(cr, sx - 5, sy);
                cairo_line_to(cr, sx + 5, sy);
            }
            SetColor(cr, Hex(0xFFFFFF));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        }
        case ScoreIcon::Cards:
            for (int i = 0; i < 2; ++i) {
                // Later calls act first on the drawn points: the card is scaled to 30 by 46,
                // shifted so its middle lies on the origin, rotated, then moved to its place.
                // Rotating before the shift by (-15, -23) in the code is what makes the card turn
                // about its middle and not its corner.
                cairo_save(cr);
                cairo_translate(cr, cx - 6 + i * 12, cy + 2);
                cairo_rotate(cr, i == 0 ? -0.25 : 0.2);
                cairo_translate(cr, -15, -23);
                cairo_scale(cr, 30.0 / kCardWidth, 46.0 / kCardHeight);
                // The back is drawn first, 6 units left of the centre, and the face second, 6
                // units right of it, so the face overlaps the back. Both use the light theme
                // because the icon is registered once for both themes.
                if (i == 0) {
                    PaintCardBack(cr, kCardWidth, kCardHeight, Theme::Light);
                } else {
                    PaintCardFace(cr, kCardWidth, kCardHeight, Theme::Light, 0, 1);
                }
                cairo_restore(cr);
            }
            break;
        case ScoreIcon::Sevens:
            cairo_save(cr);
            cairo_translate(cr, cx - 16, cy - 25);
            cairo_scale(cr, 32.0 / kCardWidth, 50.0 / kCardHeight);
            PaintCardFace(cr, kCardWidth, kCardHeight, Theme::Light, 2, 7);
            // The scale must be undone before the digit is drawn, or the 7 would be shrunk along
            // with the card.
            cairo_restore(cr);
            OutlinedText(cr, "7", cx, cy + 2, 30, Weight::Bold, Hex(0xFFFFFF), Hex(0x1F5B99), 3);
            break;
        case ScoreIcon::Coins:
            // The lower right coin goes first so that the upper left one overlaps it. At 64 by 64
            // their centres are (39, 39) and (25, 27).
            DrawSuitSymbol(cr, Suit::Coins, cx + 7, cy + 7, 34);
            DrawSuitSymbol(cr, Suit::Coins, cx - 7, cy - 5, 34);
            break;
        case ScoreIcon::SevenOfCoins:
            DrawSuitSymbol(cr, Suit::Coins, cx, cy, 52);
            OutlinedText(cr, "7", cx, cy + 1, 30, Weight::Bold, Hex(0xFFFFFF), Hex(0x7A4E00), 3);
            break;
    }
}

// Draws a four-pointed star whose tips lie r away from (x, y). Both control points of each curve
// are the centre itself, which pulls the sides inwards between the tips.
void Sparkle(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_curve_to(cr, x, y, x, y, x, y + r);
    cairo_curve_to(cr, x, y, x, y, x - r, y);
    cairo_curve_to(cr, x, y, x, y, x, y - r);
    SetColor(cr, Hex(0xFFF6C8));
    cairo_fill(cr);
}

void PaintZumbraBanner(cairo_t* cr, double w, double h) {
    PaintRibbon(cr, w, h, Hex(0xE9B52F), Hex(0xB07C12), Hex(0x6B4A05));
    OutlinedText(cr, "ZUMBRA!", w / 2, h / 2 + 2, h * 0.42, Weight::Bold, Hex(0xFFFFFF),
                 Hex(0x8A2B10), 4, w * 0.62);
    Sparkle(cr, w * 0.17, h * 0.2, 12);
    Sparkle(cr, w * 0.85, h * 0.14, 9);
    Sparkle(cr, w * 0.8, h * 0.88, 11);
}

// A win and a loss share the layout and differ only in colours: gold for a win, grey for a loss.
// The text comes from the caller, since these banners are made once per language.
void PaintResultBanner(cairo_t* cr, double w, double h, const std::string& text, bool win) {
    if (win) {
        PaintRibbon(cr, w, h, Hex(0xE9B52F), Hex(0xB07C12), Hex(0x6B4A05));
        OutlinedText(cr, text, w / 2, h / 2 + 1, h * 0.38, Weight::Bold, Hex(0xFFFFFF),
                     Hex(0x7A4E00), 3, w * 0.64);
    } else {
        PaintRibbon(cr, w, h, Hex(0x8E9AA6), Hex(0x5F6A75), Hex(0x343B42));
        OutlinedText(cr, text, w / 2, h / 2 + 1, h * 0.38, Weight::Bold, Hex(0xFFFFFF),
                     Hex(0x343B42), 3, w * 0.64);
    }
}

// The disc is placed up from the bottom edge and the ribbon hangs from the top. At 180 by 220 the
// radius is 64.8 and the centre is at y = 147.2, so the disc ends 8 units above the bottom, enough
// for the outer half of its 4-unit rim.
void PaintMedal(cairo_t* cr, double w, double h, bool win) {
    const Rgba ribbonA = win ? Hex(0xC0392B) : Hex(0x5F6A75);
    const Rgba ribbonB = win ? Hex(0x1F5B99) : Hex(0x3F4850);
    const double cx = w / 2;
    const double r = w * 0.36;
    const double cy = h - r - 8;
    // Ribbon.
    cairo_move_to(cr, cx - 40, 4);
    cairo_line_to(cr, cx - 8, 4);
    cairo_line_to(cr, cx + 14, cy - r + 10);
    cairo_line_to(cr, cx - 14, cy - r + 10);
    cairo_close_path(cr);
    SetColor(cr, ribbonA);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 40, 4);
    cairo_line_to(cr, cx + 8, 4);
    cairo_line_to(cr, cx - 14, cy - r + 10);
    cairo_line_to(cr, cx + 14, cy - r + 10);
    cairo_close_path(cr);
    SetColor(cr, ribbonB);
    cairo_fill(cr);
    // Disc.
    cairo_arc(cr, cx, cy, r, 0, kTau);
    if (win) {
        // The gradient's centre is shifted up and to the left by 0.3 of the radius, which makes
        // the disc look lit from that side.
        SetRadialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, Hex(0xFFE58A), Hex(0xC98B12));
    } else {
        SetRadialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, Hex(0xE4E8EC), Hex(0x8C969F));
    }
    cairo_fill_preserve(cr);
    SetColor(cr, win ? Hex(0x7A4E00) : Hex(0x4A535B));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The inner ring keeps the rim's colour and changes only the line width.
    cairo_arc(cr, cx, cy, r * 0.78, 0, kTau);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (win) {
        // Ten corners, 36 degrees apart and starting straight up, alternate between an outer
        // radius of 0.55 r and an inner one of 0.23 r. That gives a five-pointed star: even i are
        // tips, odd i are notches.
        for (int i = 0; i < 10; ++i) {
            const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
            const double rr = i % 2 == 0 ? r * 0.55 : r * 0.23;
            if (i == 0) {
                cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            } else {
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
        }
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFFF6C8));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x9A6A08));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        OutlinedText(cr, "2", cx, cy, r * 0.9, Weight::Bold, Hex(0xF4F6F8), Hex(0x4A535B), 2);
    }
}

void PaintCountdownPanel(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    const double r = std::min(w, h) / 2 - 12;
    // A square of side 2r with corner radius r is a circle, so the rounded-rectangle shadow
    // matches the disc. At 280 by 280 r is 128, and the 8-unit rim reaches 132, leaving 8 units to
    // the edge for the shadow.
    DropShadow(cr, w / 2 - r, h / 2 - r, 2 * r, 2 * r, r, 8, 0.45);
    cairo_arc(cr, w / 2, h / 2, r, 0, kTau);
    SetVerticalGradient(cr, h / 2 - r, 2 * r, palette.panelTop, palette.panelBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, palette.accentDark);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h / 2, r - 14, 0, kTau);
    SetColor(cr, WithAlpha(palette.gold, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintSolid(cairo_t* cr, double w, double h, Rgba colour) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, colour);
    cairo_fill(cr);
}

}  // namespace

void AddTableArt(AtlasBuilder& atlas) {
    // One set of pictures per theme, for example game_header_light and game_header_dark. The
    // lambdas capture theme by value, so they do not depend on the loop variable staying alive.
    for (const Theme theme : kThemes) {
        const std::string t = ThemeName(theme);
        atlas.Add("table_background_" + t, 540, 960,
                  [theme](cairo_t* cr, double w, double h) { PaintFelt(cr, w, h, theme); });
        atlas.Add("game_header_" + t, 540, 130,
                  [theme](cairo_t* cr, double w, double h) { PaintHeader(cr, w, h, theme); });
        atlas.Add("place_area_" + t, 520, 250, [theme](cairo_t* cr, double w, double h) {
            PaintTranslucentBox(cr, w, h, theme, 24);
        });
        atlas.Add("info_bar_" + t, 540, 84, [theme](cairo_t* cr, double w, double h) {
            PaintTranslucentBox(cr, w, h, theme, 14);
        });
        atlas.Add("score_panel_" + t, 170, 64, [theme](cairo_t* cr, double w, double h) {
            PaintTranslucentBox(cr, w, h, theme, 12);
        });
        atlas.Add("announcement_banner_" + t, 480, 160,
                  [theme](cairo_t* cr, double w, double h) { PaintPlaque(cr, w, h, theme); });
        atlas.Add("finish_frame_" + t, 500, 620,
                  [theme](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, theme, 28); });
        atlas.Add("countdown_panel_" + t, 280, 280, [theme](cairo_t* cr, double w, double h) {
            PaintCountdownPanel(cr, w, h, theme);
        });
    }
    atlas.Add("turn_arrow", 64, 64, PaintTurnArrow);
    const std::pair<const char*, ScoreIcon> scoreIcons[] = {
        {"score_icon_sweeps", ScoreIcon::Sweeps},
        {"score_icon_cards", ScoreIcon::Cards},
        {"score_icon_sevens", ScoreIcon::Sevens},
        {"score_icon_coins", ScoreIcon::Coins},
        {"score_icon_seven_of_coins", ScoreIcon::SevenOfCoins},
    };
    for (const auto& [name, icon] : scoreIcons) {
        atlas.Add(name, 64, 64,
                  [icon](cairo_t* cr, double w, double h) { PaintScoreIcon(cr, w, h, icon); });
    }
    atlas.Add("zumbra_banner", 480, 170, PaintZumbraBanner);
    atlas.Add("medal_win", 180, 220,
              [](cairo_t* cr, double w, double h) { PaintMedal(cr, w, h, true); });
    atlas.Add("medal_lose", 180, 220,
              [](cairo_t* cr, double w, double h) { PaintMedal(cr, w, h, false); });
    // Two banners per language, named by its code. Each lambda holds its own copy of the word in
    // text and no reference to language.
    for (const LanguageWords& language : PictureLanguages()) {
        atlas.Add("banner_win_" + language.code, 440, 120,
                  [text = language.win](cairo_t* cr, double w, double h) {
                      PaintResultBanner(cr, w, h, text, true);
                  });
        atlas.Add("banner_lose_" + language.code, 440, 120,
                  [text = language.lose](cairo_t* cr, double w, double h) {
                      PaintResultBanner(cr, w, h, text, false);
                  });
    }
    // The icon's size is taken from the width alone, so this picture has to stay square.
    atlas.Add("connection_smiley", 140, 140, [](cairo_t* cr, double w, double) {
        DrawIcon(cr, Icon::SadFace, 4, 4, w - 8, Hex(0x3A2A1A), Hex(0xF2C94C));
    });
    // This and the next two are flat fills in which every pixel is equal, so 8 by 8 loses no
    // detail however far the picture is stretched.
    atlas.Add("veil", 8, 8,
              [](cairo_t* cr, double w, double h) { PaintSolid(cr, w, h, Hex(0x000000, 0.6)); });
    atlas.Add("place_darkness", 8, 8,
              [](cairo_t* cr, double w, double h) { PaintSolid(cr, w, h, Hex(0x000000, 0.35)); });
    atlas.Add("table_border", 8, 8,
              [](cairo_t* cr, double w, double h) { PaintSolid(cr, w, h, Hex(0x000000)); });
}

}  // namespace zumbra::artgen
