#pragma once

#include <string>

namespace Marrowgate::Helpers {

// Installation data of the connection watchdog ("connection" in the settings file): the address
// it probes (zumbra-server's health address), the pause after each probe and the limit without
// a successful probe. Kept in the runtime; without it the scene's values hold.
struct ConnectionProbeSettings {
    std::string probeUrl;
    float probeIntervalSeconds = 5.0f;
    float timeoutSeconds = 30.0f;
};

}  // namespace Marrowgate::Helpers
