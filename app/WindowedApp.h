#pragma once

#include "app/AppOptions.h"

namespace zumbra::app {

// The app in a window. Returns the process exit code.
int RunWindowed(const AppOptions& options);

}  // namespace zumbra::app
