#pragma once

#include <string>
#include <string_view>

#include "platform/video/TextMeasurer.h"

namespace backends::sdl {

// Names one line of text in one face and pixel size, for the caches of widths and of rendered
// lines. The text is the key's tail, NUL-terminated.
[[nodiscard]] std::string TextLineKey(std::string_view utf8, platform::FontStyle style,
                                      int pixelSize);

}  // namespace backends::sdl
