#pragma once

#include "app/AppOptions.h"

namespace zumbra::app {

// The app without a window, on the stepped clock: N frames, a script, or until SIGINT/SIGTERM.
// Returns the process exit code: 0, or 1 when a script step or the screenshot failed.
int RunHeadless(const AppOptions& options);

}  // namespace zumbra::app
