#pragma once

#include <memory>
#include <string_view>

#include "platform/cloud/Analytics.h"
#include "platform/cloud/AppOptions.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/DependencyStatus.h"
#include "platform/cloud/Messaging.h"
#include "platform/cloud/RealtimeDatabase.h"
#include "platform/cloud/Task.h"

namespace platform::cloud {

// The hosted services (accounts, realtime database, push messaging, analytics) of the default
// app. Ask CheckAndFixDependenciesAsync first: the other services are usable only after it ended
// with Available. The services are shared: a holder of one keeps it alive. Main thread only,
// except where a service says otherwise.
class CloudServices {
public:
    CloudServices() = default;
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;
    virtual ~CloudServices() = default;

    // May be run more than once; each run checks anew and ends on a later frame.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    [[nodiscard]] virtual AppOptions DefaultAppOptions() const = 0;

    [[nodiscard]] virtual std::shared_ptr<Auth> DefaultAuth() = 0;
    // The authentication instance of a secondary app with its own options; null when such an
    // app cannot be made (the options are incomplete or the services do not offer it).
    [[nodiscard]] virtual std::shared_ptr<Auth> CreateAuth(const AppOptions& options,
                                                           std::string_view appName) = 0;
    [[nodiscard]] virtual std::shared_ptr<RealtimeDatabase> Database() = 0;
    [[nodiscard]] virtual std::shared_ptr<Messaging> PushMessaging() = 0;
    [[nodiscard]] virtual std::shared_ptr<Analytics> UsageAnalytics() = 0;

    [[nodiscard]] DatabaseReference RootReference() { return DatabaseReference::Root(Database()); }
};

}  // namespace platform::cloud
