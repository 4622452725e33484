#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/Rect.h"

namespace zumbra::app {

enum class PlatformKind { Android, IPhone, Other };

// The menu and table pair an executable runs: zumbra the newer, zumbra-older the older one. Both
// pairs name their table scene "Game", so one run holds one pair.
enum class ScenePair { Newer, Older };

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Everything the command line can set, read by main() and by the backends it installs.
struct AppOptions {
    bool headless = false;
    // Headless: stop after this many frames (without it, run until the script ends or a signal).
    std::optional<std::uint64_t> frames;
    // Headless: 0 runs frames as fast as possible; F > 0 paces them to F times real time.
    double speed = 0.0;
    // Where the preferences and credentials live; empty: the user's config folder.
    std::filesystem::path profileDir;
    // Installation settings; empty: settings.json in the asset folder.
    std::filesystem::path settingsFile;
    // The device language's name ("English", "German", ...); empty: the system's.
    std::string language;
    bool night = false;
    std::optional<std::uint64_t> seed;
    std::optional<ScreenSize> screen;
    // Engine screen coordinates (lower-left origin).
    std::optional<engine::Rect> safeArea;
    PlatformKind platform = PlatformKind::Android;
    int platformLevel = 33;
    std::filesystem::path screenshot;
    std::filesystem::path script;
    // The generated assets; ParseAppOptions looks for them beside the executable.
    std::filesystem::path assets;
    bool fullscreen = false;
    ScenePair pair = ScenePair::Newer;
    // Info lines on stderr too; otherwise warnings and errors only.
    bool verbose = false;
};

// The options, or the exit code when parsing ends the run (--help, a bad option).
[[nodiscard]] std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv);

}  // namespace zumbra::app
