// Every atlas of the app, with its sprites declared (not yet drawn).
#pragma once

#include <vector>

#include "assets/artgen/AtlasBuilder.h"

namespace zumbra::artgen {

// Throws std::invalid_argument when two atlases declare the same sprite name, since the
// engine looks sprites up by name across all atlases.
std::vector<AtlasBuilder> BuildArtCatalogue();

}  // namespace zumbra::artgen
