#pragma once

#include "platform/video/Geometry.h"

namespace engine {

// Straight (not premultiplied) RGBA, each channel 0..1; the same value the draw list carries.
using Color = platform::Colour;

}  // namespace engine
