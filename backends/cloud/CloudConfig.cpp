/*
 * Turns the "cloud" section of the settings into a checked configuration and derives the health
 * address from it. Missing or non-string entries are first read as empty strings, and the checks
 * that follow decide whether there is a configuration at all.
 */
#include "backends/cloud/CloudConfig.h"

#include <string_view>

#include "platform/ServiceAddress.h"

namespace backends::cloud {

namespace {

std::string StringAt(const platform::Json& section, const char* key) {
    const auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string WithSlash(std::string url) {
    if (!url.ends_with('/')) {
        url += '/';
    }
    return url;
}

}  // namespace

std::string CloudConfig::HealthUrl() const {
    // With the scheme "http", "://" is found at 4, so the search starts at 7, past its two
    // slashes, and stops at the slash that ends the host and port.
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
    // projectId is not checked, so it may be empty in a returned config.
    if (config.appId.empty() || !platform::IsSafeServiceAddress(config.authUrl) ||
        !platform::IsSafeServiceAddress(config.databaseUrl)) {
        return std::nullopt;
    }
    config.authUrl = WithSlash(std::move(config.authUrl));
    config.databaseUrl = WithSlash(std::move(config.databaseUrl));
    return config;
}

}  // namespace backends::cloud
