#pragma once

namespace engine {
class Runtime;
}
namespace platform::cloud {
class Analytics;
}

namespace Marrowgate::Helpers {

// Whether the hosted services may be used for analytics in this runtime. The cloud bootstrap
// (FirebaseUtil) opens it once their dependency check reported them available; it is never
// closed after that. Every analytics call but the sign-up event goes through it: a call made
// while it is closed is skipped, not queued.
class AnalyticsGate {
public:
    bool isOpen = false;

    [[nodiscard]] static bool IsOpen(engine::Runtime& runtime);
    // The analytics service while the gate is open, else null. Use at once; do not keep it.
    [[nodiscard]] static platform::cloud::Analytics* AnalyticsIfOpen(engine::Runtime& runtime);
};

}  // namespace Marrowgate::Helpers
