#include "app/InstallFromSettings.h"

#include "app/InstallCloud.h"
#include "app/InstallLinks.h"
#include "app/InstallationSettings.h"

namespace zumbra::app {

void InstallFromSettings(engine::Runtime& runtime, const AppOptions& options) {
    const auto settings = ReadInstallationSettings(runtime, options);
    if (!settings) {
        return;
    }
    InstallLinks(runtime, *settings);
    InstallCloud(runtime, options, *settings);
}

}  // namespace zumbra::app
