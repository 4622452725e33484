/*
 * Hands the runtime inside the headless one to InstallHeadlessDrawing and returns the result as
 * the screenshot function.
 */
#include "app/Backends.h"

#include "app/SdlFrontend.h"

namespace zumbra::app {

HeadlessBackend InstallHeadlessBackend(backends::headless::HeadlessRuntime& runtime,
                                       const AppOptions& options) {
    return {InstallHeadlessDrawing(runtime.Runtime(), options)};
}

}  // namespace zumbra::app
