// The "menu" atlas: backgrounds, logo, buttons, icons, dialog frames, statistics and rules
// pictures, the per-language buttons and the lobby's row pictures.
#pragma once

#include <string>
#include <vector>

#include "assets/artgen/AtlasBuilder.h"

namespace zumbra::artgen {

// The names after "icon_" of the themed menu icons ("icon_<name>_<theme>").
const std::vector<std::string>& MenuIconNames();

void AddMenuArt(AtlasBuilder& atlas);

}  // namespace zumbra::artgen
