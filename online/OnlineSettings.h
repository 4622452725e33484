#pragma once

#include <optional>
#include <string>

#include "platform/Json.h"

namespace Marrowgate::Controllers {

// The installation's game service, from the "server" and "cloud" sections of the installation
// settings. The base address ends in "/" and is https, or plain http to this machine only (ids
// and tokens travel in it).
struct OnlineSettings {
    std::string baseUrl;
    bool isDebug = false;
    int moveResendLimit = 5;
    double completionPollSeconds = 0.05;
    std::string pushTopic = "TestTopic";

    // None when the settings name no usable game server; `why` then says what is missing.
    [[nodiscard]] static std::optional<OnlineSettings> FromSettings(const platform::Json& settings,
                                                                    std::string* why = nullptr);
};

}  // namespace Marrowgate::Controllers
