#pragma once

#include <string>

namespace platform::cloud {

// The configuration of one cloud app: installation data, never built into the program.
struct AppOptions {
    std::string appId;
    std::string apiKey;
    std::string projectId;
    std::string databaseUrl;

    // True when the three identifying values are all set.
    [[nodiscard]] bool Complete() const {
        return !appId.empty() && !apiKey.empty() && !projectId.empty();
    }
};

}  // namespace platform::cloud
