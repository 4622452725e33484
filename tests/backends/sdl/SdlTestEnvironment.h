#pragma once

#include <filesystem>

#include "backends/sdl/FontLocator.h"

namespace backends::sdl::testing {

// DejaVu Sans from the system; the tests fail with the locator's message when it is missing.
[[nodiscard]] FontFiles SystemFonts();

// A 4×2 PNG at `file`, red on the left half and white on the right; its folder is created.
void WriteRedWhitePicture(const std::filesystem::path& file);

}  // namespace backends::sdl::testing
