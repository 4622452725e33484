/*
 * Turns the command line into an AppOptions, or into an exit code when parsing itself ends the
 * run. CLI11 writes most values straight into the fields of the result. The frame count, seed,
 * screen, safe area and asset folder go through locals first, because they need a "was it given"
 * test, a grammar of their own or a conversion, and they are copied over once parsing has
 * succeeded. Failures of the two hand-written grammars are thrown as CLI errors, so they leave by
 * the same path as CLI11's own.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/AssetFolder.h"

namespace zumbra::app {
namespace {

// Accepts a text only when from_chars uses up all of it: "540" gives 540, while "540px" stops at
// the p and is refused. Empty text, a leading space or plus sign, and numbers too large for int
// are refused too. A minus sign is accepted, so callers check the range themselves.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty pieces: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece, so
// callers can rely on the exact count. The pieces are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text = text.substr(at + 1);
    }
}

// "540x960"; both sides 1..16384.
std::optional<ScreenSize> ParseScreen(std::string_view text) {
    // Only a small x separates, so "540X960" stays one piece and fails here. "540x" does give two
    // pieces, but the empty second one is then refused by WholeNumber.
    const auto parts = Split(text, 'x');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto width = WholeNumber(parts[0]);
    const auto height = WholeNumber(parts[1]);
    constexpr int kLargest = 16384;
    // Both optionals are tested before they are dereferenced; the order of these conditions
    // matters.
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest) {
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

// "x,y,w,h" in pixels, none negative.
std::optional<engine::Rect> ParseSafeArea(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = WholeNumber(parts[i]);
        // Zero passes, so an area starting in the corner, such as "0,0,1080,1920", is valid.
        if (!value || *value < 0) {
            return std::nullopt;
        }
        values[i] = *value;
    }
    return engine::Rect{static_cast<float>(values[0]), static_cast<float>(values[1]),
                        static_cast<float>(values[2]), static_cast<float>(values[3])};
}

}  // namespace

std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App cli{"Zumbra, the two-player capture card game with the Spanish deck"};
    // Must come before the options are declared: the folder found here becomes the default that
    // --assets shows, and its absence changes that option's help text.
    options.assets = DefaultAssetFolder();

    // Plain numbers cannot tell "not given" from zero, so the option pointers are asked for their
    // count after parsing.
    std::uint64_t frames = 0;
    std::uint64_t seed = 0;
    std::string screen;
    std::string safeArea;
    std::string assets = options.assets.string();

    cli.add_flag("--headless", options.headless, "Run without a window on a stepped clock");
    auto* framesOption =
        cli.add_option("--frames", frames, "Headless: stop after N frames (default: no limit)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", options.speed,
                   "Headless: pace frames to F times real time (0: as fast as possible)")
        ->check(CLI::Range(0.0, 1000.0))
        ->capture_default_str();
    cli.add_option("--profile", options.profileDir,
                   "Folder for the preferences and credentials (default: the user's config)");
    cli.add_option("--settings", options.settingsFile,
                   "Installation settings file (default: settings.json beside the assets)")
        ->check(CLI::ExistingFile);
    cli.add_option("--language", options.language,
                   "Device language name, e.g. English, German, Spanish (default: the system's)");
    cli.add_flag("--night", options.night, "The device is in night mode");
    auto* seedOption = cli.add_option("--seed", seed,
                                      "Seed of the random source (default: drawn from the system)");
    cli.add_option("--screen", screen,
                   "Screen size WxH in pixels (default: a 540x960 window, 1080x1920 headless)");
    cli.add_option("--safe-area", safeArea,
                   "Safe area x,y,w,h in pixels, from the lower-left corner (default: the whole "
                   "screen)");
    // The transformer replaces the name with its enum value and ignores case, so "iPhone" works as
    // well. The default_str below is only the help text; the real default is the field's initial
    // value in AppOptions, and the two have to be changed together.
    const std::map<std::string, PlatformKind> platforms{{"android", PlatformKind::Android},
                                                        {"iphone", PlatformKind::IPhone},
                                                        {"other", PlatformKind::Other}};
    cli.add_option("--platform", options.platform, "Platform the app behaves as")
        ->transform(CLI::CheckedTransformer(platforms, CLI::ignore_case))
        ->default_str("android");
    cli.add_option("--platform-level", options.platformLevel, "Android platform level")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    cli.add_option("--screenshot", options.screenshot,
                   "Save the last frame as PNG when the run ends");
    cli.add_option("--script", options.script, "Headless: run the steps of this file")
        ->check(CLI::ExistingFile);
    // The directory check applies to a value that is given, not to the captured default, so an
    // empty default does not stop the run.
    cli.add_option("--assets", assets,
                   assets.empty() ? "Folder of the generated assets (none was found beside the "
                                    "executable)"
                                  : "Folder of the generated assets")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    cli.add_flag("--fullscreen", options.fullscreen, "Honour the app's full-screen request");
    cli.add_flag("--verbose", options.verbose,
                 "Log info lines too (default: warnings and errors only)");

    // The checks of the screen and safe area sit inside the try because ValidationError is a
    // ParseError: the handler prints the message and returns its code. A request for help arrives
    // there as well, with code 0.
    try {
        cli.parse(argc, argv);
        // An empty text counts as not given and leaves the optional unset.
        if (!screen.empty()) {
            options.screen = ParseScreen(screen);
            if (!options.screen) {
                throw CLI::ValidationError("--screen", "expected WxH, e.g. 1080x1920");
            }
        }
        if (!safeArea.empty()) {
            options.safeArea = ParseSafeArea(safeArea);
            if (!options.safeArea) {
                throw CLI::ValidationError("--safe-area",
                                           "expected x,y,w,h in whole pixels, none negative");
            }
        }
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    // With --frames 0 the optional holds 0, which ends a headless run before its first frame;
    // without the option it stays empty and sets no limit.
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    // Parsing wrote to the local string, so a folder given with --assets reaches the options only
    // through this copy.
    options.assets = assets;
    return options;
}

}  // namespace zumbra::app
