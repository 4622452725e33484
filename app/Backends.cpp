#include "app/Backends.h"

namespace zumbra::app {

HeadlessBackend InstallHeadlessBackend(backends::headless::TestRuntime& runtime,
                                       const AppOptions& options) {
    static_cast<void>(runtime);
    static_cast<void>(options);
    return {};
}

}  // namespace zumbra::app
