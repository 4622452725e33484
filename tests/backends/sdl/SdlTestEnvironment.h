#pragma once

#include <filesystem>

#include "backends/sdl/FontLocator.h"

namespace backends::sdl::testing {

// DejaVu Sans from the system; the tests fail with the locator's message when it is missing.
[[nodiscard]] FontFiles SystemFonts();

// A fresh empty folder under the system's temporary folder, named after the running test.
[[nodiscard]] std::filesystem::path TestFolder();

}  // namespace backends::sdl::testing
