// The "flags" atlas: simple geometric country flags, each sprite named by its ISO 3166-1
// alpha-2 code in capitals ("DE"), the code the game server stores as a player's country.
#pragma once

#include <string>
#include <vector>

#include "assets/artgen/AtlasBuilder.h"

namespace zumbra::artgen {

inline constexpr int kFlagWidth = 96;
inline constexpr int kFlagHeight = 64;

// Every flag code, in alphabetical order (the suggested order of the flag chooser).
std::vector<std::string> FlagCodes();

void AddFlagArt(AtlasBuilder& atlas);

}  // namespace zumbra::artgen
