/*
 * Resolves the settings path, reads the file whole within a size cap and parses it, funnelling
 * each kind of failure into one warning and an empty result.
 */
#include "app/InstallationSettings.h"

#include <cstddef>
#include <string>

#include "backends/desktop/WholeFile.h"

namespace zumbra::app {

namespace {
// A settings file is a few kilobytes; a larger one is not ours.
constexpr std::size_t kMaxSettingsBytes = 1U << 20U;
}  // namespace

std::optional<platform::Json> ReadInstallationSettings(engine::Runtime& runtime,
                                                       const AppOptions& options) {
    const std::filesystem::path file =
        options.settingsFile.empty() ? options.assets / "settings.json" : options.settingsFile;
    const backends::desktop::FileRead read =
        backends::desktop::ReadWholeFile(file, kMaxSettingsBytes);
    std::optional<platform::Json> settings;
    if (read.exists && read.error.empty()) {
        settings = platform::ParseJson(read.content);
    }
    // A missing file, a read error, an empty parse result and valid JSON whose root is not an
    // object, such as [1, 2], all end here, so a caller that gets a value can look up keys without
    // testing the root's type.
    if (!settings || !settings->is_object()) {
        runtime.Log().Write(engine::LogLevel::Warning,
                            "The installation settings " + file.string() +
                                " cannot be read; built-in defaults are used");
        return std::nullopt;
    }
    return settings;
}

}  // namespace zumbra::app
