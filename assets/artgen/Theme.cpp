/*
 * Holds the colours of the two themes as constant tables and answers lookups on them. PaletteOf
 * picks a table, ThemeName gives the matching name suffix, and SuitInk keeps its own colours,
 * which depend on suit as well as theme. The lookups change nothing, so they can be called in any
 * order.
 */
#include "assets/artgen/Theme.h"

namespace zumbra::artgen {

namespace {

// Designated initialisers must follow the member order of Palette, so a new colour goes at the
// same place there, here and in kDark.
const Palette kLight{
    .cardTop = Hex(0xFDF8EC),
    .cardBottom = Hex(0xF3E9D2),
    .cardEdge = Hex(0xB9A57C),
    .cardInk = Hex(0x3A2E22),
    .figurePanel = Hex(0xF4E6C6),
    .feltCentre = Hex(0x2F8F57),
    .feltEdge = Hex(0x175A35),
    .feltPattern = Hex(0xFFFFFF, 0.05),
    .panelTop = Hex(0xFFFBF2),
    .panelBottom = Hex(0xF1E7D2),
    .panelEdge = Hex(0xC8B48A),
    .panelInk = Hex(0x3A2E22),
    .panelMutedInk = Hex(0x8C7A60),
    .buttonTop = Hex(0x3FA66A),
    .buttonBottom = Hex(0x23784A),
    .buttonEdge = Hex(0x175A35),
    .buttonInk = Hex(0xFFFFFF),
    .accent = Hex(0x66C9A1),
    .accentDark = Hex(0x1E7A4F),
    .gold = Hex(0xE9BC3A),
    .danger = Hex(0xC0392B),
    .outline = Hex(0x3A2A1A),
};

const Palette kDark{
    .cardTop = Hex(0x34373D),
    .cardBottom = Hex(0x26282D),
    .cardEdge = Hex(0x5A5E68),
    .cardInk = Hex(0xECE6DA),
    .figurePanel = Hex(0x3C4048),
    .feltCentre = Hex(0x1D3B31),
    .feltEdge = Hex(0x0E1D18),
    .feltPattern = Hex(0xFFFFFF, 0.035),
    .panelTop = Hex(0x30333A),
    .panelBottom = Hex(0x24262B),
    .panelEdge = Hex(0x4F535D),
    .panelInk = Hex(0xECE6DA),
    .panelMutedInk = Hex(0xA29B8E),
    .buttonTop = Hex(0x2F7D57),
    .buttonBottom = Hex(0x1D563B),
    .buttonEdge = Hex(0x10382A),
    .buttonInk = Hex(0xF2EEE6),
    .accent = Hex(0x66C9A1),
    .accentDark = Hex(0x2E8A62),
    .gold = Hex(0xF2C94C),
    .danger = Hex(0xE0665A),
    .outline = Hex(0x16171A),
};

}  // namespace

// The reference is to a constant of this file, so callers may keep it. A value other than Light
// gets the dark palette.
const Palette& PaletteOf(Theme theme) {
    return theme == Theme::Light ? kLight : kDark;
}

std::string ThemeName(Theme theme) {
    return theme == Theme::Light ? "light" : "dark";
}

Rgba SuitInk(Theme theme, Suit suit) {
    const bool light = theme == Theme::Light;
    switch (suit) {
        case Suit::Coins:
            return light ? Hex(0xA8780A) : Hex(0xF2C94C);
        case Suit::Cups:
            return light ? Hex(0xB3261E) : Hex(0xF07167);
        case Suit::Swords:
            return light ? Hex(0x1F5B99) : Hex(0x7FB2E5);
        case Suit::Clubs:
            return light ? Hex(0x2E7D32) : Hex(0x86C98A);
    }
    // Reached only when suit matches none of the cases; without it control would run off the end
    // of the function.
    return Hex(0);
}

}  // namespace zumbra::artgen
