#include "online/OnlineSettings.h"

#include <algorithm>
#include <string_view>

namespace Marrowgate::Controllers {

namespace {

bool IsSafeAddress(std::string_view url) {
    if (url.starts_with("https://")) {
        return url.size() > 8;
    }
    constexpr std::string_view plain = "http://";
    if (!url.starts_with(plain)) {
        return false;
    }
    const std::string_view rest = url.substr(plain.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    for (std::string_view loopback : {"127.0.0.1", "localhost", "[::1]"}) {
        if (host == loopback ||
            (host.starts_with(loopback) && host.substr(loopback.size()).starts_with(':'))) {
            return true;
        }
    }
    return false;
}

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
    if (!IsSafeAddress(online.baseUrl) || !online.baseUrl.ends_with('/')) {
        return fail("the game server's address is not https, loopback http or does not end in /");
    }
    online.isDebug = Value<bool>(*server, "isDebug", false);
    online.moveResendLimit = std::clamp(Value<int>(*server, "moveResendLimit", 5), 0, 20);
    online.completionPollSeconds =
        std::clamp(Value<double>(*server, "completionPollSeconds", 0.05), 0.001, 1.0);
    if (const platform::Json* cloud = Section(settings, "cloud")) {
        online.pushTopic = Value<std::string>(*cloud, "pushTopic", online.pushTopic);
    }
    return online;
}

}  // namespace Marrowgate::Controllers
