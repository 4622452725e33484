#include "backends/cloud/CloudConfig.h"

#include <string_view>

namespace backends::cloud {

namespace {

std::string StringAt(const platform::Json& section, const char* key) {
    const auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Passwords and tokens travel in clear over plain http, so it is only taken on this machine.
bool IsSafeServiceAddress(std::string_view url) {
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

std::string WithSlash(std::string url) {
    if (!url.ends_with('/')) {
        url += '/';
    }
    return url;
}

}  // namespace

std::string CloudConfig::HealthUrl() const {
    const std::size_t scheme = authUrl.find("://");
    const std::size_t pathStart = authUrl.find('/', scheme + 3);
    return authUrl.substr(0, pathStart) + "/health";
}

std::optional<CloudConfig> CloudConfig::FromSettings(const platform::Json& settings) {
    if (!settings.is_object()) {
        return std::nullopt;
    }
    const auto section = settings.find("cloud");
    if (section == settings.end() || !section->is_object()) {
        return std::nullopt;
    }
    CloudConfig config{StringAt(*section, "projectId"), StringAt(*section, "appId"),
                       StringAt(*section, "authUrl"), StringAt(*section, "databaseUrl")};
    if (config.appId.empty() || !IsSafeServiceAddress(config.authUrl) ||
        !IsSafeServiceAddress(config.databaseUrl)) {
        return std::nullopt;
    }
    config.authUrl = WithSlash(std::move(config.authUrl));
    config.databaseUrl = WithSlash(std::move(config.databaseUrl));
    return config;
}

}  // namespace backends::cloud
