#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "backends/cloud/ChildStream.h"
#include "backends/cloud/CloudAuth.h"
#include "backends/cloud/CloudConfig.h"
#include "backends/cloud/CloudDatabase.h"
#include "backends/cloud/JsonLinesAnalytics.h"
#include "backends/cloud/LocalMessaging.h"
#include "platform/CredentialStore.h"
#include "platform/HttpClient.h"
#include "platform/Logger.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/CloudServices.h"

namespace backends::cloud {

// The cloud services of an installation served by zumbra-server. The dependency check asks the
// service's health address (2 s limit): Available once it answers {"status":"ok"}, else
// UnavailableOther. Its first success initialises the accounts (which restores the kept session).
// The queue, the HTTP client and the credential store must outlive the services.
class ServerCloudServices final : public platform::cloud::CloudServices {
public:
    struct Options {
        CloudConfig config;
        // Where analytics events are appended; empty: kept in memory only.
        std::filesystem::path analyticsFile;
        platform::Logger logger;
        ChildStream::Backoff backoff;
        std::chrono::milliseconds healthTimeout{2'000};
    };

    ServerCloudServices(platform::MainThreadQueue& queue, platform::HttpClient& http,
                        platform::CredentialStore* credentials, Options options);

    platform::cloud::Task<platform::cloud::DependencyStatus> CheckAndFixDependenciesAsync()
        override;
    [[nodiscard]] platform::cloud::AppOptions DefaultAppOptions() const override;
    [[nodiscard]] std::shared_ptr<platform::cloud::Auth> DefaultAuth() override { return auth_; }
    // A complete set of options gets an instance of its own against the same service.
    [[nodiscard]] std::shared_ptr<platform::cloud::Auth> CreateAuth(
        const platform::cloud::AppOptions& options, std::string_view appName) override;
    [[nodiscard]] std::shared_ptr<platform::cloud::RealtimeDatabase> Database() override {
        return database_;
    }
    [[nodiscard]] std::shared_ptr<platform::cloud::Messaging> PushMessaging() override {
        return messaging_;
    }
    [[nodiscard]] std::shared_ptr<platform::cloud::Analytics> UsageAnalytics() override {
        return analytics_;
    }

    [[nodiscard]] const std::shared_ptr<CloudAuth>& Accounts() const { return auth_; }
    [[nodiscard]] const std::shared_ptr<LocalMessaging>& LocalPush() const { return messaging_; }
    [[nodiscard]] const std::shared_ptr<JsonLinesAnalytics>& Recorder() const { return analytics_; }

private:
    platform::MainThreadQueue& queue_;
    platform::HttpClient& http_;
    platform::CredentialStore* credentials_;
    Options options_;
    std::shared_ptr<CloudAuth> auth_;
    std::shared_ptr<CloudDatabase> database_;
    std::shared_ptr<LocalMessaging> messaging_;
    std::shared_ptr<JsonLinesAnalytics> analytics_;
};

}  // namespace backends::cloud
