// The "table" atlas: felt, header, areas, turn arrow, score icons, banners, the finish
// popup's pictures and the table's overlays.
#pragma once

#include "assets/artgen/AtlasBuilder.h"

namespace zumbra::artgen {

void AddTableArt(AtlasBuilder& atlas);

}  // namespace zumbra::artgen
