#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DeviceServices.h"
#include "platform/Logger.h"

namespace backends::desktop {

struct DesktopDeviceOptions {
    // The device language's English name; none reads it from the locale on every call.
    std::optional<std::string> language;
    // The platform the app behaves as (a desktop build stands in for a phone by default).
    platform::PlatformKind platform = platform::PlatformKind::Android;
    int platformLevel = 33;
    bool nightMode = false;
    // Empty means the version this program was built as.
    std::string buildVersion;

    // Hands a checked link to the system; SDL_OpenURL when unset.
    std::function<bool(const std::string& link)> openLink;
    // Puts text on the clipboard; SDL's clipboard when unset.
    std::function<bool(const std::string& text)> setClipboard;
    // Shows the player a short note (after a share, for instance); the log only when unset.
    std::function<void(const std::string& note)> showNote;
    // Holds the main thread; a sleep when unset. Stepped runs advance their real clock instead.
    std::function<void(std::chrono::milliseconds)> blockingWait;

    platform::Logger logger;
};

// The device on a desktop: the locale's language, the chosen platform and night mode, links
// through SDL, sharing through the clipboard.
class DesktopDeviceServices final : public platform::DeviceServices {
public:
    explicit DesktopDeviceServices(DesktopDeviceOptions options = {});

    [[nodiscard]] std::string SystemLanguage() const override;
    [[nodiscard]] platform::PlatformKind Platform() const override { return options_.platform; }
    [[nodiscard]] int PlatformLevel() const override { return options_.platformLevel; }
    [[nodiscard]] bool NightMode() const override { return options_.nightMode; }
    [[nodiscard]] std::string BuildVersion() const override { return options_.buildVersion; }
    [[nodiscard]] std::optional<platform::NativeValue> NativeQuery(
        std::string_view name) const override;
    bool OpenLink(std::string_view address) override;
    void ShareText(std::string_view subject, std::string_view text) override;
    void BlockMainThread(std::chrono::milliseconds duration) override;

    // Settings the player changes while the app runs.
    void SetNightMode(bool on) { options_.nightMode = on; }

    // True for "https://<something>" and "mailto:<something>" (scheme in any letter case) without
    // blanks or control characters.
    [[nodiscard]] static bool IsOpenableLink(std::string_view address);

private:
    DesktopDeviceOptions options_;
};

}  // namespace backends::desktop
