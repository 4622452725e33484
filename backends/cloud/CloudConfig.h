#pragma once

#include <optional>
#include <string>

#include "platform/Json.h"

namespace backends::cloud {

// Where the installation's services live, from the "cloud" section of the installation settings.
// Both service addresses end in "/".
struct CloudConfig {
    std::string projectId;
    std::string appId;
    std::string authUrl;
    std::string databaseUrl;

    // The service's own health address: the scheme and host of the account service + "/health".
    [[nodiscard]] std::string HealthUrl() const;

    // None when the settings name no account service, database or app id (the installation has
    // no cloud services), or when an address is neither https nor plain http to this machine
    // (127.0.0.1, localhost, [::1]).
    [[nodiscard]] static std::optional<CloudConfig> FromSettings(const platform::Json& settings);
};

}  // namespace backends::cloud
