#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace backends::desktop {

// Where the app keeps its files for this user. With a profile folder everything lives below it
// (tests, several players on one machine); otherwise the XDG base folders: the configuration
// folder for preferences and the data folder for credentials.
struct UserFolders {
    std::filesystem::path config;
    std::filesystem::path data;

    // XDG_CONFIG_HOME or ~/.config, and XDG_DATA_HOME or ~/.local/share, each with "zumbra"
    // appended; relative XDG values are ignored, as the XDG rules say. None when neither the
    // variables nor HOME give an absolute folder.
    [[nodiscard]] static std::optional<UserFolders> FromEnvironment();
    // <profile> for preferences and <profile>/private for credentials.
    [[nodiscard]] static UserFolders FromProfile(const std::filesystem::path& profile);

    [[nodiscard]] std::filesystem::path PreferencesFile() const {
        return config / "preferences.json";
    }
    [[nodiscard]] std::filesystem::path CredentialsFile() const {
        return data / "credentials.json";
    }
};

}  // namespace backends::desktop
