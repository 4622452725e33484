#pragma once

#include "app/AppOptions.h"
#include "backends/headless/ScriptRunner.h"
#include "engine/Runtime.h"

namespace zumbra::app {

// Headless runs: installs the UI, measures text with DejaVu Sans through SDL_ttf when the font is
// there (so layouts match the window's), and returns how to save the last frame as a PNG: drawn
// offscreen by SDL's software renderer, through the same drawing code as the window.
[[nodiscard]] backends::headless::ScriptRunner::Screenshot InstallHeadlessDrawing(
    engine::Runtime& runtime, const AppOptions& options);

// The app in an SDL window until it quits. Returns the process exit code.
int RunSdlWindow(const AppOptions& options);

}  // namespace zumbra::app
