#pragma once

#include "app/AppOptions.h"
#include "backends/headless/TestRuntime.h"

namespace zumbra::app {

// One function per backend family; only app/ picks backends.

// The headless side: no window; drawing only for screenshots.
void InstallHeadlessBackend(backends::headless::TestRuntime& runtime, const AppOptions& options);

}  // namespace zumbra::app
