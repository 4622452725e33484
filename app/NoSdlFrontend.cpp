#include <iostream>

#include "app/SdlFrontend.h"
#include "engine/ui/FrameDrawing.h"

// Builds configured without SDL (ZUMBRA_SDL=OFF): the UI runs headless and nothing draws.
namespace zumbra::app {

backends::headless::ScriptRunner::Screenshot InstallHeadlessDrawing(engine::Runtime& runtime,
                                                                    const AppOptions& options) {
    static_cast<void>(options);
    engine::ui::InstallUi(runtime);
    return {};
}

int RunSdlWindow(const AppOptions& options) {
    static_cast<void>(options);
    std::cerr << "zumbra: this build has no window (configured without SDL); run it with "
                 "--headless\n";
    return 2;
}

}  // namespace zumbra::app
