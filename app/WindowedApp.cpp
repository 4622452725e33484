#include "app/WindowedApp.h"

#include <iostream>

namespace zumbra::app {

int RunWindowed(const AppOptions& options) {
    static_cast<void>(options);
    std::cerr << "zumbra: this build has no window yet; run it with --headless\n";
    return 2;
}

}  // namespace zumbra::app
