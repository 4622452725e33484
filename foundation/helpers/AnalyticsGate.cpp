/*
 * Guards access to the analytics service with a flag looked up in the runtime; a missing gate
 * counts as closed.
 */
#include "foundation/helpers/AnalyticsGate.h"

#include "engine/Runtime.h"
#include "platform/cloud/CloudServices.h"

namespace Marrowgate::Helpers {

bool AnalyticsGate::IsOpen(engine::Runtime& runtime) {
    const AnalyticsGate* gate = runtime.Find<AnalyticsGate>();
    return gate != nullptr && gate->isOpen;
}

platform::cloud::Analytics* AnalyticsGate::AnalyticsIfOpen(engine::Runtime& runtime) {
    if (!IsOpen(runtime)) {
        return nullptr;
    }
    auto* services = runtime.Find<platform::cloud::CloudServices>();
    // Even with the gate open, callers must handle null.
    return services == nullptr ? nullptr : services->UsageAnalytics().get();
}

}  // namespace Marrowgate::Helpers
