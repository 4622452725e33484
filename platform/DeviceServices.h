#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class PlatformKind { Android, IPhone, Desktop };

[[nodiscard]] std::string_view PlatformKindName(PlatformKind kind);
// Accepts the names above in any letter case ("android", "iphone", "desktop"); none otherwise.
[[nodiscard]] std::optional<PlatformKind> ParsePlatformKind(std::string_view name);

// Names of the native queries every implementation answers; any other name is unknown.
namespace native_query {
inline constexpr std::string_view kPlatformLevel = "platformLevel";    // int
inline constexpr std::string_view kNightMode = "nightMode";            // bool
inline constexpr std::string_view kSystemLanguage = "systemLanguage";  // string
inline constexpr std::string_view kBuildVersion = "buildVersion";      // string
}  // namespace native_query

using NativeValue = std::variant<bool, int, std::string>;

// What the app asks of the device it runs on. Main thread only.
class DeviceServices {
public:
    DeviceServices() = default;
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;
    virtual ~DeviceServices() = default;

    // The device language as its English name ("German", "Portuguese", "English", ...;
    // "Unknown" when it cannot be told). Read anew on every call.
    [[nodiscard]] virtual std::string SystemLanguage() const = 0;

    [[nodiscard]] virtual PlatformKind Platform() const = 0;
    // The platform's API level (the Android SDK level on Android).
    [[nodiscard]] virtual int PlatformLevel() const = 0;

    // True while the device's dark appearance (night mode) is on.
    [[nodiscard]] virtual bool NightMode() const = 0;

    // The build's version setting, such as "3.0.0".
    [[nodiscard]] virtual std::string BuildVersion() const = 0;

    // A named query of the native platform (see native_query); none for an unknown name.
    [[nodiscard]] virtual std::optional<NativeValue> NativeQuery(std::string_view name) const = 0;

    // The answer of a native query, or defaultValue when the name is unknown or the answer is
    // of another type.
    template <class T>
    [[nodiscard]] T NativeQueryOr(std::string_view name, T defaultValue) const {
        std::optional<NativeValue> value = NativeQuery(name);
        if (value && std::holds_alternative<T>(*value)) {
            return std::get<T>(*value);
        }
        return defaultValue;
    }

    // Opens an https or mailto link in the platform's handler. Returns false, opening nothing,
    // for any other scheme or a malformed link, or when no handler could be started; the caller
    // reports nothing either way.
    virtual bool OpenLink(std::string_view address) = 0;

    // Offers a plain text with a subject to the platform's share function.
    virtual void ShareText(std::string_view subject, std::string_view text) = 0;

    // Holds the main thread for the given time, as app code sometimes asks. In a stepped run this
    // advances the runtime's real clock instead of sleeping, so tests stay fast and exact.
    virtual void BlockMainThread(std::chrono::milliseconds duration) = 0;
};

}  // namespace platform
