#pragma once

#include "app/AppOptions.h"
#include "engine/Runtime.h"

namespace zumbra::app {

// What every run sets up the same way, windowed or headless: the random seed, the screen and
// its safe area, the full-screen flag, the log's echo and the sprites of the asset folder.
// Returns false when the assets cannot be read, after logging why and saying so on stderr.
[[nodiscard]] bool ConfigureRuntime(engine::Runtime& runtime, const AppOptions& options);

// Once the front end's devices are in place: the platform services, what the installation
// settings name, the scene list and the back key; then the first scene is asked for.
void StartApp(engine::Runtime& runtime, const AppOptions& options);

}  // namespace zumbra::app
