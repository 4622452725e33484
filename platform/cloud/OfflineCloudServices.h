#pragma once

#include <memory>
#include <string_view>

#include "platform/MainThreadQueue.h"
#include "platform/cloud/CloudServices.h"

namespace platform::cloud {

// The cloud services of an installation that has none, or cannot reach them: the dependency
// check reports the given unavailable status, every other call faults (or, for a listener,
// reports one error) on a later drain of the main-thread queue, and analytics is dropped.
class OfflineCloudServices final : public CloudServices {
public:
    // status: UnavailableMissing when the installation configures no services,
    // UnavailableOther when they are configured but out of reach.
    explicit OfflineCloudServices(MainThreadQueue& queue,
                                  DependencyStatus status = DependencyStatus::UnavailableMissing);

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    [[nodiscard]] AppOptions DefaultAppOptions() const override { return {}; }
    [[nodiscard]] std::shared_ptr<Auth> DefaultAuth() override { return auth_; }
    [[nodiscard]] std::shared_ptr<Auth> CreateAuth(const AppOptions& options,
                                                   std::string_view appName) override;
    [[nodiscard]] std::shared_ptr<RealtimeDatabase> Database() override { return database_; }
    [[nodiscard]] std::shared_ptr<Messaging> PushMessaging() override { return messaging_; }
    [[nodiscard]] std::shared_ptr<Analytics> UsageAnalytics() override { return analytics_; }

    // The inner error every faulted call of these services carries (with ApiNotAvailable as
    // its code on authentication calls).
    [[nodiscard]] static TaskError UnavailableError();

private:
    MainThreadQueue& queue_;
    DependencyStatus status_;
    std::shared_ptr<Auth> auth_;
    std::shared_ptr<RealtimeDatabase> database_;
    std::shared_ptr<Messaging> messaging_;
    std::shared_ptr<Analytics> analytics_;
};

}  // namespace platform::cloud
