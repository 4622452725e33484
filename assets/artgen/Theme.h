// The two colour themes every generated picture comes in.
#pragma once

#include <string>

#include "assets/artgen/Draw.h"
#include "assets/artgen/Suit.h"

namespace zumbra::artgen {

enum class Theme { Light, Dark };

inline constexpr Theme kThemes[] = {Theme::Light, Theme::Dark};

struct Palette {
    Rgba cardTop, cardBottom, cardEdge, cardInk, figurePanel;
    Rgba feltCentre, feltEdge, feltPattern;
    Rgba panelTop, panelBottom, panelEdge, panelInk, panelMutedInk;
    Rgba buttonTop, buttonBottom, buttonEdge, buttonInk;
    Rgba accent, accentDark, gold, danger;
    Rgba outline;  // figure and icon outlines
};

const Palette& PaletteOf(Theme theme);
// "light" or "dark", the suffix of theme-specific sprite names.
std::string ThemeName(Theme theme);
// Ink of the corner values and the frame line of a suit's cards.
Rgba SuitInk(Theme theme, Suit suit);

}  // namespace zumbra::artgen
