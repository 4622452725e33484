/*
 * Turns the installation's JSON settings into checked values for the online layer. Only the server
 * section and its address can make the reading fail; other values that are absent or of the wrong
 * type fall back to defaults, and the numbers are then forced into a fixed range.
 */
#include "online/OnlineSettings.h"

#include <algorithm>
#include <string_view>

#include "platform/ServiceAddress.h"

namespace Marrowgate::Controllers {

namespace {

// The result points into `settings`, so it must not outlive it. An absent section and one that is
// not an object both give null.
const platform::Json* Section(const platform::Json& settings, const char* name) {
    if (!settings.is_object()) {
        return nullptr;
    }
    const auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? &*it : nullptr;
}

template <class T>
T Value(const platform::Json& section, const char* key, T fallback) {
    const auto it = section.find(key);
    if (it == section.end()) {
        return fallback;
    }
    // A value of the wrong type counts as absent: "moveResendLimit": "7" is text, so the fallback
    // 5 is used.
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        return it->is_number() ? it->template get<T>() : fallback;
    }
}

}  // namespace

std::optional<OnlineSettings> OnlineSettings::FromSettings(const platform::Json& settings,
                                                           std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<OnlineSettings> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    const platform::Json* server = Section(settings, "server");
    if (server == nullptr) {
        return fail("the installation names no game server");
    }
    OnlineSettings online;
    online.baseUrl = Value<std::string>(*server, "baseUrl", {});
    if (!platform::IsSafeServiceAddress(online.baseUrl) || !online.baseUrl.ends_with('/')) {
        return fail("the game server's address is not https, loopback http or does not end in /");
    }
    online.isDebug = Value<bool>(*server, "isDebug", false);
    // Out-of-range numbers are pulled to the nearest limit, not refused: 50 becomes 20 and -1
    // becomes 0.
    online.moveResendLimit = std::clamp(Value<int>(*server, "moveResendLimit", 5), 0, 20);
    // The lower limit keeps the poll interval above zero: a configured 0 becomes 0.001.
    online.completionPollSeconds =
        std::clamp(Value<double>(*server, "completionPollSeconds", 0.05), 0.001, 1.0);
    if (const platform::Json* cloud = Section(settings, "cloud")) {
        online.pushTopic = Value<std::string>(*cloud, "pushTopic", online.pushTopic);
    }
    return online;
}

}  // namespace Marrowgate::Controllers
