/*
 * Joins style letter, size, colon and text; the colon keeps size 12 with "3" (r12:3) apart from
 * size 1 with "23" (r1:23).
 */
#include "backends/sdl/TextLineKey.h"

namespace backends::sdl {

std::string TextLineKey(std::string_view utf8, platform::FontStyle style, int pixelSize) {
    std::string key;
    key.reserve(utf8.size() + 8);
    key += style == platform::FontStyle::Bold ? 'b' : 'r';
    key += std::to_string(pixelSize);
    key += ':';
    key += utf8;
    return key;
}

}  // namespace backends::sdl
