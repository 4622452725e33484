/*
 * Registers the menu's sprites with an AtlasBuilder, giving each a name, a pixel size and a
 * painter that draws it. AddMenuArt is the entry point: it runs AddThemedArt once per theme, then
 * adds the pictures that do not depend on the theme and those with words from PictureLanguages.
 * The painters work on the w by h they receive and take their colours from the theme's palette or
 * from fixed values. Lambdas capture what they need by value, so they do not rely on loop
 * variables still being there when they run.
 */
#include "assets/artgen/MenuArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "assets/artgen/CardArt.h"
#include "assets/artgen/Draw.h"
#include "assets/artgen/Icon.h"
#include "assets/artgen/Language.h"
#include "assets/artgen/Suit.h"
#include "assets/artgen/Theme.h"
#include "assets/artgen/Widgets.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The one list behind both the themed icon sprites and MenuIconNames, so a new row reaches both.
// The name becomes the middle of the sprite name, as in "icon_" + "back" + "_" + theme.
const std::vector<std::pair<std::string, Icon>>& MenuIcons() {
    static const std::vector<std::pair<std::string, Icon>> kIcons = {
        {"singleplayer", Icon::SinglePlayer},
        {"multiplayer", Icon::Multiplayer},
        {"options", Icon::Options},
        {"statistics", Icon::Statistics},
        {"rules", Icon::Rules},
        {"sound_on", Icon::SoundOn},
        {"sound_off", Icon::SoundOff},
        {"dark_mode", Icon::DarkMode},
        {"light_mode", Icon::LightMode},
        {"share", Icon::Share},
        {"rate", Icon::Rate},
        {"mail", Icon::Mail},
        {"video", Icon::Video},
        {"back", Icon::Back},
        {"close", Icon::Close},
        {"reset", Icon::Reset},
        {"leaderboard", Icon::Leaderboard},
        {"search", Icon::Search},
        {"random", Icon::Random},
        {"invite", Icon::Invite},
        {"account", Icon::Account},
    };
    return kIcons;
}

// Works like MenuIcons but feeds the "stat_" sprites, and MenuIconNames does not report these
// names.
const std::vector<std::pair<std::string, Icon>>& StatisticIcons() {
    static const std::vector<std::pair<std::string, Icon>> kIcons = {
        {"games", Icon::Games},      {"victories", Icon::Victories},
        {"defeats", Icon::Defeats},  {"percentage", Icon::Percentage},
        {"time_played", Icon::Time}, {"time_min", Icon::TimeMin},
        {"time_max", Icon::TimeMax}, {"time_average", Icon::TimeAverage},
    };
    return kIcons;
}

Rgba IconInk(Theme theme) {
    return PaletteOf(theme).panelInk;
}
// The light theme takes the darker of the two accents, any other theme the plain one.
Rgba IconAccent(Theme theme) {
    return theme == Theme::Light ? PaletteOf(theme).accentDark : PaletteOf(theme).accent;
}

void PaintMenuBackground(cairo_t* cr, double w, double h, Theme theme) {
    PaintFelt(cr, w, h, theme);
    // Large faint suit symbols scattered over the felt.
    struct Mark {
        // x and y are fractions of the picture's width and height, while size is absolute and
        // angle is in radians. At 540 by 960 the first swords land at about (475, 154).
        Suit suit;
        double x, y, size, angle;
    };
    const Mark marks[] = {
        {Suit::Coins, 0.12, 0.1, 120, 0},   {Suit::Swords, 0.88, 0.16, 220, 0.5},
        {Suit::Cups, 0.1, 0.55, 170, -0.3}, {Suit::Clubs, 0.9, 0.62, 230, -0.4},
        {Suit::Coins, 0.75, 0.92, 140, 0},  {Suit::Swords, 0.2, 0.9, 200, -0.6},
    };
    // The symbols are drawn at full strength into a group and faded once as a whole. Fading them
    // one by one would show darker patches wherever shapes overlap.
    cairo_push_group(cr);
    for (const Mark& mark : marks) {
        DrawSuitSymbol(cr, mark.suit, mark.x * w, mark.y * h, mark.size, mark.angle);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, theme == Theme::Light ? 0.12 : 0.08);
    // Light from above.
    SetRadialGradient(cr, w / 2, 0, h * 0.6, Hex(0xFFFFFF, theme == Theme::Light ? 0.12 : 0.05),
                      Hex(0xFFFFFF, 0));
    // The glow is centred on the top edge and reaches 0.6 of the height, 576 at h = 960. It ends
    // in white with zero alpha, so it fades out without a visible rim.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void PaintLogo(cairo_t* cr, double w, double h, Theme theme) {
    const double cx = w / 2;
    // A fan of three aces behind the title.
    const int categories[] = {2, 1, 0};
    // The cards are turned by -0.32, 0 and 0.32 radians, and each is painted over the one before.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, 176);
        cairo_rotate(cr, (i - 1) * 0.32);
        // Moves the pivot to the card's local point (42, 160): the middle of its 84 width and 31
        // below its bottom edge at 129. The cards therefore spread like a hand held from below,
        // and the upright one starts at y = 16.
        cairo_translate(cr, -42, -160);
        // Drawn before the scaling, so offset and blur are in logo units and not in those of the
        // full-size card.
        DropShadow(cr, 0, 0, 84, 129, 8, 5, 0.3);
        // PaintCardFace is given the full card size and the transform shrinks the result to 84 by
        // 129. The double literals keep the division from being done in integers.
        cairo_scale(cr, 84.0 / kCardWidth, 129.0 / kCardHeight);
        PaintCardFace(cr, kCardWidth, kCardHeight, theme, categories[i], 1);
        cairo_restore(cr);
    }
    OutlinedText(cr, "ZUMBRA", cx, 150, 78, Weight::Bold, Hex(0xFFF6DC), Hex(0x6B3A0A), 6, w - 30);
    // The radius 19 is half the height of 38, which gives round ends. The word below is centred at
    // h - 33, the middle of this pill.
    RoundedRect(cr, cx - 90, h - 52, 180, 38, 19);
    SetColor(cr, PaletteOf(theme).gold);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6B3A0A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    CenteredText(cr, "ROYAL", cx, h - 33, 24, Weight::Bold, Hex(0x5A2E06));
}

// Paints a rim disc and a face disc above it, and shows the press by lowering the face. At 112 by
// 112 the radius is 50 and the rim is centred at y = 59; the face sits at 53 when idle and at 56
// when pressed.
void PaintRoundButton(cairo_t* cr, double w, double h, Theme theme, bool pressed) {
    const Palette& palette = PaletteOf(theme);
    const double r = std::min(w, h) / 2 - 6;
    const double cy = h / 2 - (pressed ? 0 : 3);
    DropShadow(cr, w / 2 - r, h / 2 - r + 2, 2 * r, 2 * r, r, 3, 0.3);
    cairo_arc(cr, w / 2, h / 2 + 3, r, 0, kTau);
    SetColor(cr, palette.panelEdge);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, cy, r, 0, kTau);
    // When pressed, both ends of the gradient are the same colour, so the face turns flat and
    // loses its highlight.
    SetVerticalGradient(cr, cy - r, 2 * r, pressed ? palette.panelBottom : palette.panelTop,
                        palette.panelBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, palette.panelEdge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Also serves as the backdrop of the two rules pictures. The inset of 4 leaves room for the outer
// half of the border, which would otherwise be cut at the sprite's edge.
void PaintRow(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 14);
    SetVerticalGradient(cr, 4, h - 8, palette.panelTop, palette.panelBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, palette.panelEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Takes its base colour from fixed values, not from the palette; only the gold border follows the
// theme's palette.
void PaintScreenHeader(cairo_t* cr, double w, double h, Theme theme) {
    const Rgba base = theme == Theme::Light ? Hex(0x124A2C) : Hex(0x17191D);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
    SetVerticalGradient(cr, 4, h - 8, Mix(base, Hex(0xFFFFFF), 0.1), base);
    cairo_fill_preserve(cr);
    SetColor(cr, PaletteOf(theme).gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintInputField(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 12);
    SetColor(cr, theme == Theme::Light ? Hex(0xFFFFFF) : Hex(0x1C1E22));
    cairo_fill_preserve(cr);
    SetColor(cr, palette.panelEdge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Inner shadow along the top edge.
    RoundedRect(cr, 6, 6, w - 12, 8, 4);
    SetColor(cr, Hex(0x000000, 0.06));
    cairo_fill(cr);
}

// The button looks the same in both themes, so no theme is passed; multi picks the blue set with
// the two-person icon instead of the green one.
void PaintLanguageButton(cairo_t* cr, double w, double h, const std::string& text, bool multi) {
    const Rgba top = multi ? Hex(0x3F86C8) : Hex(0x3FA66A);
    const Rgba bottom = multi ? Hex(0x245E96) : Hex(0x23784A);
    const Rgba edge = multi ? Hex(0x173F66) : Hex(0x175A35);
    PaintColouredButton(cr, w, h, top, bottom, edge, false);
    DrawIcon(cr, multi ? Icon::Multiplayer : Icon::SinglePlayer, 22, h / 2 - 36, 64, Hex(0xFFFFFF),
             Hex(0xF2C94C));
    // The icon ends at x = 86, so the text is centred in the space from 90 to the right edge: at w
    // = 420 that is x = 255. The width of 290 given here then covers 110 to 400, clear of the
    // icon.
    OutlinedText(cr, text, (w + 90) / 2, h / 2 - 2, 34, Weight::Bold, Hex(0xFFFFFF),
                 WithAlpha(edge, 0.8), 2, w - 130);
}

void PaintNoPlayerFound(cairo_t* cr, double w, double h, const std::string& text) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
    SetColor(cr, Hex(0xFBEDEA));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xC0392B));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawIcon(cr, Icon::Search, 18, h / 2 - 32, 64, Hex(0x7A2A20), Hex(0xC0392B));
    // Same layout idea as PaintLanguageButton, but the text may wrap: at w = 420 it is centred at
    // 251 with 300 to fill, so it starts no further left than 101, past the icon's end at 82.
    WrappedCenteredText(cr, text, (w + 82) / 2, h / 2, 30, Weight::Bold, Hex(0x7A2A20), w - 120);
}

void PaintMakerLogo(cairo_t* cr, double w, double h) {
    // The radius h / 2 - 3 is half of the inset height h - 6, so the ends are full half circles at
    // any height.
    RoundedRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xE9BC3A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawSuitSymbol(cr, Suit::Swords, 34, h / 2, h * 0.7, 0.5);
    CenteredText(cr, "BRONTIX", w / 2 + 16, h / 2, h * 0.38, Weight::Bold, Hex(0xFFF6DC), w - 80);
}

// Places the card by its bottom edge. At 360 by 240 it lands at x = 63, y = 88, the arrow covers x
// 180 to 260 and the board place starts at about 266, so the three parts read from left to right
// without touching.
void PaintRulesDirectCard(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    PaintRow(cr, w, h, theme);
    // A hand card with its lay-down tab slid out above it, and an arrow to the board.
    const double cardW = 90;
    const double cardH = 138;
    const double x = w * 0.3 - cardW / 2;
    const double y = h - cardH - 14;
    cairo_save(cr);
    // The back is painted first and 44 higher than the face. The face then covers all but that top
    // strip, which is what shows as the tab.
    cairo_translate(cr, x, y - 44);
    cairo_scale(cr, cardW / kCardWidth, cardH / kCardHeight);
    PaintCardBack(cr, kCardWidth, kCardHeight, theme);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DropShadow(cr, 0, 0, cardW, cardH, 8, 5, 0.3);
    cairo_scale(cr, cardW / kCardWidth, cardH / kCardHeight);
    PaintCardFace(cr, kCardWidth, kCardHeight, theme, 1, 5);
    cairo_restore(cr);
    // Finger tapping the tab.
    cairo_arc(cr, x + cardW / 2, y - 30, 12, 0, kTau);
    SetColor(cr, WithAlpha(palette.accent, 0.7));
    cairo_fill(cr);
    DrawIcon(cr, Icon::Arrow, w * 0.5, h / 2 - 40, 80, palette.outline, palette.gold);
    // The free place on the board where the card lands.
    RoundedRect(cr, w * 0.74, h / 2 - 60, 78, 120, 10);
    SetColor(cr, Hex(0x2F8F57, 0.85));
    cairo_fill(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    RoundedRect(cr, w * 0.74 + 10, h / 2 - 48, 58, 96, 7);
    SetColor(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state, so it is switched off here; later strokes
    // on this context would otherwise come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void PaintRulesCombination(cairo_t* cr, double w, double h, Theme theme) {
    const Palette& palette = PaletteOf(theme);
    PaintRow(cr, w, h, theme);
    const double cardW = 62;
    const double cardH = 95;
    // The sum and the "8 + 4 + 3" line below are fixed texts, so a change to these values must be
    // made in both of them too.
    const int values[] = {8, 4, 3};
    const int categories[] = {1, 0, 3};
    const double top = (h - cardH) / 2 - 10;
    for (int i = 0; i < 3; ++i) {
        // Each step is a card width of 62 plus a gap of 28, so the cards start at x = 16, 106 and
        // 196. The plus sign sits 14 past the card, in the middle of the gap.
        const double x = 16 + i * (cardW + 28);
        cairo_save(cr);
        cairo_translate(cr, x, top);
        DropShadow(cr, 0, 0, cardW, cardH, 7, 4, 0.3);
        cairo_scale(cr, cardW / kCardWidth, cardH / kCardHeight);
        PaintCardFace(cr, kCardWidth, kCardHeight, theme, categories[i], values[i]);
        cairo_restore(cr);
        // Only the first two cards are followed by a plus sign.
        if (i < 2) {
            CenteredText(cr, "+", x + cardW + 14, top + cardH / 2, 30, Weight::Bold,
                         palette.panelInk);
        }
    }
    CenteredText(cr, "= 15", w - 46, top + cardH / 2, 30, Weight::Bold, palette.accentDark, 76);
    CenteredText(cr, "8 + 4 + 3", w / 2 - 30, h - 26, 20, Weight::Regular, palette.panelMutedInk);
}

// Draws one step of a ring of dots, one dot per frame, where the dot numbered frame leads and the
// others shrink and fade behind it. Playing the frames in order turns the ring clockwise, and the
// last leads back into the first. Needs 0 <= frame < frames, and fewer than 16 frames, since the
// radius 9 - 0.6 * age reaches zero at age 15.
void PaintLoadingFrame(cairo_t* cr, double w, double h, int frame, int frames,
                       const std::string& text) {
    const double cx = w / 2;
    const double cy = h * 0.4;
    for (int i = 0; i < frames; ++i) {
        // Subtracting a quarter turn puts dot 0 at the top.
        const double a = kTau * i / frames - std::numbers::pi / 2;
        // Counts how many steps ago the dot was leading. Adding frames keeps the left side of %
        // from going negative: with frame 2, dot 5 and 8 frames it is 5, giving a radius of 6 and
        // an alpha of about 0.47.
        const int age = (frame - i + frames) % frames;
        const double alpha = 1.0 - age / static_cast<double>(frames) * 0.85;
        cairo_arc(cr, cx + std::cos(a) * 40, cy + std::sin(a) * 40, 9 - age * 0.6, 0, kTau);
        SetColor(cr, WithAlpha(Hex(0xF2C94C), alpha));
        cairo_fill(cr);
    }
    OutlinedText(cr, text, cx, h * 0.86, 20, Weight::Bold, Hex(0xFFFFFF), Hex(0x000000, 0.5), 2,
                 w - 10);
}

// Adds one full set of sprites for a theme. The theme's name ends every sprite name, which keeps
// the sets from clashing in the shared atlas.
void AddThemedArt(AtlasBuilder& atlas, Theme theme) {
    const std::string t = ThemeName(theme);
    atlas.Add("menu_background_" + t, 540, 960,
              [theme](cairo_t* cr, double w, double h) { PaintMenuBackground(cr, w, h, theme); });
    atlas.Add("menu_logo_" + t, 460, 240,
              [theme](cairo_t* cr, double w, double h) { PaintLogo(cr, w, h, theme); });
    for (const bool pressed : {false, true}) {
        // The state goes before the theme, as in "button_pressed_" + t, and the idle state has no
        // word of its own.
        const std::string suffix = std::string(pressed ? "pressed_" : "") + t;
        atlas.Add("button_" + suffix, 400, 96, [theme, pressed](cairo_t* cr, double w, double h) {
            PaintButton(cr, w, h, theme, pressed);
        });
        atlas.Add("button_small_" + suffix, 220, 80,
                  [theme, pressed](cairo_t* cr, double w, double h) {
                      PaintButton(cr, w, h, theme, pressed);
                  });
        atlas.Add("button_round_" + suffix, 112, 112,
                  [theme, pressed](cairo_t* cr, double w, double h) {
                      PaintRoundButton(cr, w, h, theme, pressed);
                  });
    }
    atlas.Add("dialog_frame_" + t, 480, 360,
              [theme](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, theme); });
    atlas.Add("dialog_frame_tall_" + t, 480, 760,
              [theme](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, theme); });
    atlas.Add("panel_header_" + t, 480, 96,
              [theme](cairo_t* cr, double w, double h) { PaintScreenHeader(cr, w, h, theme); });
    atlas.Add("row_background_" + t, 480, 96,
              [theme](cairo_t* cr, double w, double h) { PaintRow(cr, w, h, theme); });
    atlas.Add("input_field_" + t, 400, 76,
              [theme](cairo_t* cr, double w, double h) { PaintInputField(cr, w, h, theme); });
    for (const auto& [name, icon] : MenuIcons()) {
        // Leaves a margin of 6 on each side, so the icon is drawn at 84 in the 96 square. The
        // height is ignored because the sprite is square.
        atlas.Add("icon_" + name + "_" + t, 96, 96, [theme, icon](cairo_t* cr, double w, double) {
            DrawIcon(cr, icon, 6, 6, w - 12, IconInk(theme), IconAccent(theme));
        });
    }
    for (const auto& [name, icon] : StatisticIcons()) {
        atlas.Add("stat_" + name + "_" + t, 96, 96, [theme, icon](cairo_t* cr, double w, double) {
            DrawIcon(cr, icon, 6, 6, w - 12, IconInk(theme), IconAccent(theme));
        });
    }
    atlas.Add("rules_direct_card_" + t, 360, 240,
              [theme](cairo_t* cr, double w, double h) { PaintRulesDirectCard(cr, w, h, theme); });
    atlas.Add("rules_card_combination_" + t, 360, 240,
              [theme](cairo_t* cr, double w, double h) { PaintRulesCombination(cr, w, h, theme); });
}

// These sprites use fixed colours and no theme suffix, so they are added once and not per theme.
void AddRowArt(AtlasBuilder& atlas) {
    const struct {
        const char* name;
        Rgba colour;
    } arrows[] = {
        {"row_arrow_open", Hex(0x3FA66A)},
        {"row_arrow_waiting", Hex(0x9AA3AD)},
        {"row_arrow_won", Hex(0xE9BC3A)},
        {"row_arrow_lost", Hex(0xC0392B)},
    };
    for (const auto& arrow : arrows) {
        // Copies the colour into the painter, because the array is local to this function and is
        // gone once it returns.
        atlas.Add(arrow.name, 64, 64, [colour = arrow.colour](cairo_t* cr, double w, double) {
            DrawIcon(cr, Icon::Arrow, 2, 2, w - 4, Hex(0x1E1E1E, 0.6), colour);
        });
    }
    atlas.Add("row_icon_waiting", 64, 64, [](cairo_t* cr, double w, double) {
        DrawIcon(cr, Icon::Hourglass, 2, 2, w - 4, Hex(0x4A535B), Hex(0xE9BC3A));
    });
    atlas.Add("row_icon_won", 64, 64, [](cairo_t* cr, double w, double) {
        DrawIcon(cr, Icon::Victories, 2, 2, w - 4, Hex(0x6B4A05), Hex(0xF2C94C));
    });
    atlas.Add("row_icon_lost", 64, 64, [](cairo_t* cr, double w, double) {
        DrawIcon(cr, Icon::Defeats, 2, 2, w - 4, Hex(0x4A535B), Hex(0xC0392B));
    });
    atlas.Add("row_icon_start_game", 64, 64, [](cairo_t* cr, double w, double) {
        // This icon fills its disc with the accent and its triangle with the ink, hence white ink
        // on green.
        DrawIcon(cr, Icon::Play, 2, 2, w - 4, Hex(0xFFFFFF), Hex(0x3FA66A));
    });
}

}  // namespace

// Returns the bare names in table order; a caller must add the "icon_" prefix and the theme suffix
// to get a sprite name. The list is built once, on the first call.
const std::vector<std::string>& MenuIconNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const auto& [name, icon] : MenuIcons()) {
            names.push_back(name);
        }
        return names;
    }();
    return kNames;
}

void AddMenuArt(AtlasBuilder& atlas) {
    for (const Theme theme : kThemes) {
        AddThemedArt(atlas, theme);
    }
    AddRowArt(atlas);
    // The function already has the painter's signature and needs no theme, so it is passed without
    // a lambda.
    atlas.Add("maker_logo", 240, 72, PaintMakerLogo);
    constexpr int kLoadingFrames = 8;
    // Each language adds eleven sprites: two buttons, the no-player message and eight loading
    // frames, such as "loading_de_0" to "loading_de_7".
    for (const LanguageWords& language : PictureLanguages()) {
        atlas.Add("button_singleplayer_" + language.code, 420, 110,
                  [text = language.singlePlayer](cairo_t* cr, double w, double h) {
                      PaintLanguageButton(cr, w, h, text, false);
                  });
        atlas.Add("button_multiplayer_" + language.code, 420, 110,
                  [text = language.multiplayer](cairo_t* cr, double w, double h) {
                      PaintLanguageButton(cr, w, h, text, true);
                  });
        atlas.Add("no_player_found_" + language.code, 420, 110,
                  [text = language.noPlayerFound](cairo_t* cr, double w, double h) {
                      PaintNoPlayerFound(cr, w, h, text);
                  });
        for (int frame = 0; frame < kLoadingFrames; ++frame) {
            atlas.Add("loading_" + language.code + "_" + std::to_string(frame), 160, 160,
                      [frame, text = language.loading](cairo_t* cr, double w, double h) {
                          // The constant needs no capture because it is constexpr and only its
                          // value is used; the loop variable has to be copied.
                          PaintLoadingFrame(cr, w, h, frame, kLoadingFrames, text);
                      });
        }
    }
}

}  // namespace zumbra::artgen
