// Flat line icons on a 100-unit grid, drawn in one ink colour with an accent.
#pragma once

#include <cairo.h>

#include <string>

#include "assets/artgen/Draw.h"

namespace zumbra::artgen {

enum class Icon {
    SinglePlayer,
    Multiplayer,
    Options,
    Statistics,
    Rules,
    SoundOn,
    SoundOff,
    DarkMode,
    LightMode,
    Share,
    Rate,
    Mail,
    Video,
    Back,
    Close,
    Reset,
    Leaderboard,
    Search,
    Random,
    Invite,
    Account,
    Games,
    Victories,
    Defeats,
    Percentage,
    Time,
    TimeMin,
    TimeMax,
    TimeAverage,
    Hourglass,
    Play,
    SadFace,
    Arrow,
};

// Draws the icon into the square (x, y, size, size).
void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, Rgba ink, Rgba accent);

}  // namespace zumbra::artgen
