#pragma once

#include "app/AppOptions.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/headless/ScriptRunner.h"

namespace zumbra::app {

// One function per backend family; only app/ picks backends.

// What the headless side hands back to the run: how to save the last drawn frame (empty while
// nothing draws headless).
struct HeadlessBackend {
    backends::headless::ScriptRunner::Screenshot screenshot;
};

// The headless side: no window; drawing only for screenshots.
HeadlessBackend InstallHeadlessBackend(backends::headless::HeadlessRuntime& runtime,
                                       const AppOptions& options);

}  // namespace zumbra::app
