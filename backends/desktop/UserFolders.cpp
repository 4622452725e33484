/*
 * Picks both folders from environment variables or from a given profile. It only builds paths and
 * never creates or checks a folder on disk.
 */
#include "backends/desktop/UserFolders.h"

#include <cstdlib>

namespace backends::desktop {

namespace {

std::optional<std::filesystem::path> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// A relative or empty variable counts as unset: XDG_DATA_HOME=share with HOME=/home/a gives
// /home/a/.local/share.
std::optional<std::filesystem::path> BaseFolder(const char* variable, const char* homeRelative) {
    if (auto base = AbsoluteVariable(variable)) {
        return base;
    }
    if (auto home = AbsoluteVariable("HOME")) {
        return *home / homeRelative;
    }
    return std::nullopt;
}

}  // namespace

std::optional<UserFolders> UserFolders::FromEnvironment() {
    auto config = BaseFolder("XDG_CONFIG_HOME", ".config");
    auto data = BaseFolder("XDG_DATA_HOME", ".local/share");
    // Both must resolve: XDG_CONFIG_HOME alone, with no HOME, gives none.
    if (!config || !data) {
        return std::nullopt;
    }
    return UserFolders{*config / "zumbra", *data / "zumbra"};
}

UserFolders UserFolders::FromProfile(const std::filesystem::path& profile) {
    return UserFolders{profile, profile / "private"};
}

}  // namespace backends::desktop
