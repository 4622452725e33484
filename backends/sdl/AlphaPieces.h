#pragma once

#include <vector>

#include "platform/video/Geometry.h"

struct SDL_Surface;

namespace backends::sdl {

// A rectangle of a picture and whether every pixel in it is opaque.
struct AlphaPiece {
    platform::PixelRect area;
    bool opaque = false;

    friend bool operator==(const AlphaPiece&, const AlphaPiece&) = default;
};

// `part` of an ARGB8888 picture cut into at most five pieces that together hold every pixel that
// is not fully transparent: its largest opaque rectangle, when that is worth copying apart, and
// the bands around it, each trimmed of transparent margins. Areas are relative to the part's
// top-left corner. SDL's alpha blender stores an opaque pixel as it is and leaves the destination
// under a clear one untouched, so copying the opaque piece and blending the others draws exactly
// what blending the whole part draws, several times faster. Empty when every pixel is clear or
// the part is not inside the picture.
[[nodiscard]] std::vector<AlphaPiece> CutByAlpha(const SDL_Surface& picture,
                                                 const platform::PixelRect& part);

}  // namespace backends::sdl
