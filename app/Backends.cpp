#include "app/Backends.h"

namespace zumbra::app {

void InstallHeadlessBackend(backends::headless::TestRuntime& runtime, const AppOptions& options) {
    runtime->Screen().SetFullScreen(false);
    static_cast<void>(options);
}

}  // namespace zumbra::app
