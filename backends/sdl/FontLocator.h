#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/video/TextStyle.h"

namespace backends::sdl {

// Finds DejaVu Sans (regular and bold) without fontconfig, by looking in the usual font folders.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// The folders searched, in order: `extraFolders` first (e.g. a --fonts option), then
// $XDG_DATA_HOME/fonts, ~/.local/share/fonts, ~/.fonts, the folders of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share) with fonts/, each also with truetype/dejavu/ and dejavu/.
[[nodiscard]] std::vector<std::filesystem::path> FontFolders(
    const std::vector<std::filesystem::path>& extraFolders = {});

// The two files, or a message that names the folders searched and the package to install.
[[nodiscard]] std::variant<FontFiles, std::string> LocateDejaVuSans(
    const std::vector<std::filesystem::path>& folders);

}  // namespace backends::sdl
