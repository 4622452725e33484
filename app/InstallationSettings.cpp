#include "app/InstallationSettings.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zumbra::app {

std::optional<platform::Json> ReadInstallationSettings(engine::Runtime& runtime,
                                                       const AppOptions& options) {
    const std::filesystem::path file =
        options.settingsFile.empty() ? options.assets / "settings.json" : options.settingsFile;
    std::ifstream in(file, std::ios::binary);
    std::optional<platform::Json> settings;
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        settings = platform::ParseJson(text.str());
    }
    if (!settings || !settings->is_object()) {
        runtime.Log().Write(engine::LogLevel::Warning,
                            "The installation settings " + file.string() +
                                " cannot be read; built-in defaults are used");
        return std::nullopt;
    }
    return settings;
}

}  // namespace zumbra::app
