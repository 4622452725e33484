/*
 * Builds an ordered list of folders from the caller's own and the environment, then looks for each
 * font file in that order, the first hit winning. The two files are looked up separately, so they
 * may come from different folders. Nothing is opened or checked beyond being a regular file.
 */
#include "backends/sdl/FontLocator.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the defaults apply.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

void AddFontRoot(const fs::path& root, std::vector<fs::path>& out) {
    // The usual subfolders come before the root itself, so a file in one of them wins.
    out.push_back(root / "truetype" / "dejavu");
    out.push_back(root / "dejavu");
    out.push_back(root / "TTF");
    out.push_back(root);
}

std::optional<fs::path> FindIn(const std::vector<fs::path>& folders, std::string_view file) {
    for (const fs::path& folder : folders) {
        std::error_code error;
        const fs::path candidate = folder / file;
        // With the error code, a missing or unreadable folder counts as not found and does not
        // throw.
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> FontFolders(const std::vector<fs::path>& extraFolders) {
    std::vector<fs::path> folders;
    for (const fs::path& folder : extraFolders) {
        AddFontRoot(folder, folders);
    }
    const std::optional<std::string> home = Environment("HOME");
    // XDG_DATA_HOME replaces ~/.local/share; ~/.fonts is added either way when HOME is set.
    if (const auto dataHome = Environment("XDG_DATA_HOME")) {
        AddFontRoot(fs::path(*dataHome) / "fonts", folders);
    } else if (home) {
        AddFontRoot(fs::path(*home) / ".local" / "share" / "fonts", folders);
    }
    if (home) {
        AddFontRoot(fs::path(*home) / ".fonts", folders);
    }
    std::istringstream dataDirs(
        Environment("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share"));
    for (std::string dir; std::getline(dataDirs, dir, ':');) {
        // An empty part, as in "/a::/b", would become "fonts" relative to the working directory.
        if (!dir.empty()) {
            AddFontRoot(fs::path(dir) / "fonts", folders);
        }
    }
    return folders;
}

std::variant<FontFiles, std::string> LocateDejaVuSans(const std::vector<fs::path>& folders) {
    const std::optional<fs::path> regular = FindIn(folders, "DejaVuSans.ttf");
    const std::optional<fs::path> bold = FindIn(folders, "DejaVuSans-Bold.ttf");
    if (regular && bold) {
        return FontFiles{*regular, *bold};
    }
    std::string message =
        "The font DejaVu Sans (DejaVuSans.ttf and DejaVuSans-Bold.ttf) was not "
        "found; install the Debian package fonts-dejavu-core. Searched:";
    for (const fs::path& folder : folders) {
        message += " " + folder.string();
    }
    return message;
}

}  // namespace backends::sdl
