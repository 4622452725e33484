#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/cloud/AppOptions.h"
#include "platform/cloud/DependencyStatus.h"

namespace platform::cloud {
class Analytics;
}

// The cloud bootstrap: the first instance, kept for the whole run, starts the hosted services'
// dependency check when it wakes, and owns the readiness flag that every analytics call tests
// first (kept as the runtime's Marrowgate::Helpers::AnalyticsGate, so the foundation can test it
// too). A later instance removes its own object at wake and starts no second check.
//
// The check completes off the main thread; its result is handed to the main thread, where the
// flag is written and FirebaseUtilInitializedEvent raised. The flag is false until a check
// reports the services available, then true for the run; a failed check leaves analytics off.
// The services are the runtime's platform::cloud::CloudServices; without them the check counts
// as failed with UnavailableMissing.
class FirebaseUtil : public engine::Component {
public:
    // The kept instance in the current runtime, or null.
    [[nodiscard]] static FirebaseUtil* Instance();
    [[nodiscard]] static bool IsFirebaseSafeToUse();
    // The default app's options, set with the flag.
    [[nodiscard]] static std::optional<platform::cloud::AppOptions> App();
    // The analytics service while the flag is set, else null: an analytics call made through it
    // before the check succeeded is skipped, not queued. Use at once; do not keep it.
    [[nodiscard]] static platform::cloud::Analytics* AnalyticsIfSafe();

protected:
    void Wake() override;

private:
    struct State;

    void StartDependencyCheck();
    void DependencyCheckCompleted(platform::cloud::DependencyStatus status);
};
