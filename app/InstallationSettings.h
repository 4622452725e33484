#pragma once

#include <optional>

#include "app/AppOptions.h"
#include "engine/Runtime.h"
#include "platform/Json.h"

namespace zumbra::app {

// The installation settings (options.settingsFile, else settings.json in the asset folder), read
// once per run. Missing or unreadable: nullopt, after one warning line naming the file, and every
// service keeps its built-in defaults.
[[nodiscard]] std::optional<platform::Json> ReadInstallationSettings(engine::Runtime& runtime,
                                                                     const AppOptions& options);

}  // namespace zumbra::app
