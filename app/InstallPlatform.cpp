/*
 * Fills the runtime with the desktop services the rest of the app looks up by interface: stores,
 * device, HTTP client, offline cloud services and adverts. One logger writing to the runtime's log
 * is made first and shared by the stores and the device. Callbacks registered here look their
 * service up again at each call and do not keep a pointer, so they follow a service that is
 * replaced later.
 */
#include "app/InstallPlatform.h"

#include <memory>
#include <string>
#include <utility>

#include "app/RuntimeLogger.h"
#include "backends/ads/HouseAdInstaller.h"
#include "backends/ads/UiAdPresenter.h"
#include "backends/desktop/CurlHttpClient.h"
#include "backends/desktop/DesktopDeviceServices.h"
#include "backends/desktop/FileCredentialStore.h"
#include "backends/desktop/JsonFilePreferencesStore.h"
#include "backends/desktop/SystemLanguage.h"
#include "backends/desktop/UserFolders.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "foundation/texts/Language.h"
#include "foundation/texts/NoticeTexts.h"
#include "platform/DeviceServices.h"
#include "platform/Logger.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/cloud/OfflineCloudServices.h"

namespace zumbra::app {

namespace {

// Saves the preferences whenever the app goes to the background: a phone may end it there
// without a quit.
class PreferencesSaver final : public engine::Component {
protected:
    void ApplicationPause(bool paused) override {
        // Coming back to the foreground needs no save.
        if (!paused) {
            return;
        }
        if (auto* preferences = GetRuntime().Find<platform::PreferencesStore>()) {
            preferences->Save();
        }
    }
};

// Translates the command line's kind into the platform layer's, where Other means Desktop. The
// switch has no default, so a compiler can warn about a new enumerator; the return after it covers
// values outside the enum.
platform::PlatformKind KindOf(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android:
            return platform::PlatformKind::Android;
        case PlatformKind::IPhone:
            return platform::PlatformKind::IPhone;
        case PlatformKind::Other:
            return platform::PlatformKind::Desktop;
    }
    return platform::PlatformKind::Android;
}

void InstallStores(engine::Runtime& runtime, const AppOptions& options,
                   const platform::Logger& logger) {
    // A given profile folder replaces the user's folders completely, for the preferences as well
    // as the credentials.
    const auto folders = options.profileDir.empty()
                             ? backends::desktop::UserFolders::FromEnvironment()
                             : backends::desktop::UserFolders::FromProfile(options.profileDir);
    if (folders) {
        runtime.Set<platform::PreferencesStore>(
            std::make_unique<backends::desktop::JsonFilePreferencesStore>(
                folders->PreferencesFile(), logger));
        runtime.Set<platform::CredentialStore>(
            std::make_unique<backends::desktop::FileCredentialStore>(folders->CredentialsFile(),
                                                                     logger));
    } else {
        // Running on with stores in memory keeps the app usable; both interfaces are set in either
        // branch, so later lookups find them.
        logger(
            platform::LogSeverity::Error,
            "No home folder is set: preferences and credentials are kept in memory for this run");
        runtime.Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        runtime.Set<platform::CredentialStore>(std::make_unique<platform::MemoryCredentialStore>());
    }
    // The object must survive scene changes, or saving on pause would end with the first load.
    auto& saver = runtime.Scenes().CreateObject("PreferencesSaver");
    saver.KeepAcrossLoads();
    saver.AddComponent<PreferencesSaver>();
    // Covers a run that ends without ever being paused.
    runtime.AtQuit([&runtime] {
        if (auto* preferences = runtime.Find<platform::PreferencesStore>()) {
            preferences->Save();
        }
    });
}

void InstallDevice(engine::Runtime& runtime, const AppOptions& options,
                   const platform::Logger& logger, BlockingWait steppedWait) {
    backends::desktop::DesktopDeviceOptions device;
    if (!options.language.empty()) {
        // An unknown name leaves the optional empty, which selects the system's language; the
        // error line tells the user why.
        device.language = backends::desktop::ParseLanguage(options.language);
        if (!device.language) {
            logger(platform::LogSeverity::Error,
                   "Unknown language \"" + options.language + "\"; using the system's language");
        }
    }
    device.platform = KindOf(options.platform);
    device.platformLevel = options.platformLevel;
    device.nightMode = options.night;
    // May be empty, as it is when InstallPlatform is called without a wait.
    device.blockingWait = std::move(steppedWait);
    // Captures the logger by value: the parameter is a reference, and the callback is used after
    // this function has returned.
    device.showNote = [logger](const std::string& note) {
        logger(platform::LogSeverity::Info, note);
    };
    device.logger = logger;
    runtime.Set<platform::DeviceServices>(
        std::make_unique<backends::desktop::DesktopDeviceServices>(std::move(device)));
}

}  // namespace

void InstallPlatform(engine::Runtime& runtime, const AppOptions& options,
                     BlockingWait steppedWait) {
    const platform::Logger logger = RuntimeLogger(runtime);
    InstallStores(runtime, options, logger);
    InstallDevice(runtime, options, logger, std::move(steppedWait));

    runtime.Set<platform::HttpClient>(std::make_unique<backends::desktop::CurlHttpClient>());
    // The client makes progress through these polls on the platform step, so requests depend on
    // the runtime being stepped.
    runtime.AddPlatformPoll([&runtime] {
        if (auto* http = runtime.Find<platform::HttpClient>()) {
            http->Poll();
        }
    });

    // A starting point that InstallCloud replaces when the settings name a server, which is why
    // this has to run before it.
    runtime.Set<platform::cloud::CloudServices>(
        std::make_unique<platform::cloud::OfflineCloudServices>(
            runtime.MainQueue(), platform::cloud::DependencyStatus::UnavailableMissing));
    auto presenter = std::make_shared<backends::ads::UiAdPresenter>(runtime);
    // Our own adverts speak the device language, like the rest of the app.
    presenter->SetTexts([&runtime] {
        const auto* device = runtime.Find<platform::DeviceServices>();
        const Marrowgate::Helpers::NoticeTexts& notices =
            Marrowgate::Helpers::Notices(Marrowgate::Helpers::LanguageFromDeviceName(
                device != nullptr ? device->SystemLanguage() : std::string()));
        return backends::ads::UiAdPresenter::Texts{std::string(notices.advertBannerLine),
                                                   std::string(notices.advertFullScreenLine),
                                                   std::string(notices.advertClose)};
    });
    backends::ads::InstallHouseAdverts(runtime, std::move(presenter));
}

}  // namespace zumbra::app
