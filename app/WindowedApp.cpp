/*
 * Hands the run to the SDL front end and returns its exit code.
 */
#include "app/WindowedApp.h"

#include "app/SdlFrontend.h"

namespace zumbra::app {

int RunWindowed(const AppOptions& options) {
    return RunSdlWindow(options);
}

}  // namespace zumbra::app
