/*
 * Reads the installation settings and passes them to each installer in turn. Links and probe do
 * not depend on each other, but online play depends on the result of the cloud installation.
 */
#include "app/InstallFromSettings.h"

#include <string>

#include "app/InstallCloud.h"
#include "app/InstallConnectionProbe.h"
#include "app/InstallLinks.h"
#include "app/InstallationSettings.h"
#include "online/OnlineInstaller.h"

namespace zumbra::app {

namespace {

// Online play needs both the cloud services and a game server; otherwise the app stays offline.
void InstallOnline(engine::Runtime& runtime, const platform::Json& settings, bool cloud) {
    // This reason stands when there are no cloud services; otherwise FromSettings gets the string
    // to report its own.
    std::string why = "the installation names no cloud services";
    const auto online = cloud
                            ? Marrowgate::Controllers::OnlineSettings::FromSettings(settings, &why)
                            : std::nullopt;
    if (!online) {
        runtime.Log().Info("Online play is off: " + why);
        return;
    }
    Marrowgate::Controllers::InstallOnlineServices(runtime, *online);
}

}  // namespace

void InstallFromSettings(engine::Runtime& runtime, const AppOptions& options) {
    const auto settings = ReadInstallationSettings(runtime, options);
    if (!settings) {
        runtime.Log().Info("Online play is off: no installation settings");
        return;
    }
    InstallLinks(runtime, *settings);
    InstallConnectionProbe(runtime, *settings);
    // InstallCloud runs first, as an argument, so the cloud services are in place before
    // InstallOnline starts the online ones.
    InstallOnline(runtime, *settings, InstallCloud(runtime, options, *settings));
}

}  // namespace zumbra::app
