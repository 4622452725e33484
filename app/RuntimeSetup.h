#pragma once

#include "app/AppOptions.h"
#include "engine/Runtime.h"

namespace zumbra::app {

// What every run sets up the same way, windowed or headless: the random seed, the screen and
// its safe area, the full-screen flag, the log's echo and the sprites of the asset folder.
// Returns false (after logging why) when the assets cannot be read.
bool ConfigureRuntime(engine::Runtime& runtime, const AppOptions& options);

}  // namespace zumbra::app
