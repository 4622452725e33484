#pragma once

#include "backends/sdl/TextureCache.h"

struct SDL_Rect;

namespace backends::sdl {

// `part` of an ARGB8888 picture shrunk to width × height by averaging every source pixel over the
// area it covers, weighted by alpha so transparent surroundings do not darken the edges. Thin
// strokes (a card's corner index) fade instead of dropping out as they do when every shown pixel
// picks one source pixel. Null when the sizes are not a shrink or the picture is not ARGB8888.
[[nodiscard]] SurfacePtr ShrinkByArea(const SDL_Surface& picture, const SDL_Rect& part, int width,
                                      int height);

}  // namespace backends::sdl
