#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/cloud/ServerCloudServices.h"
#include "backends/desktop/CurlHttpClient.h"
#include "platform/CredentialStore.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/Task.h"
#include "tests/support/TempFolder.h"

namespace backends::cloud::testing {

// Secrets in memory, open to the test's inspection.
class InspectableCredentialStore final : public platform::CredentialStore {
public:
    InspectableCredentialStore() = default;
    InspectableCredentialStore(const InspectableCredentialStore& other)
        : platform::CredentialStore(), secrets(other.secrets) {}

    bool Put(std::string_view key, std::string_view secret) override {
        secrets[std::string(key)] = std::string(secret);
        return true;
    }
    std::optional<std::string> Get(std::string_view key) const override {
        auto it = secrets.find(std::string(key));
        return it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Delete(std::string_view key) override {
        secrets.erase(std::string(key));
        return true;
    }
    std::map<std::string, std::string> secrets;
};

CloudConfig ConfigFor(std::uint16_t port);

// One device: the services over a curl client, a main-thread queue that only Pump() drains, and
// the device's credential store (shared, so a second device can stand for the next run).
class Device {
public:
    explicit Device(std::uint16_t port, std::shared_ptr<InspectableCredentialStore> credentials =
                                            std::make_shared<InspectableCredentialStore>());
    ~Device();

    // Moves the network on and drains the queue until done() holds, at most `limit`; false at
    // the limit.
    bool Pump(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Runs the dependency check to its end.
    platform::cloud::DependencyStatus Check();

    // Waits for the task and the continuations already queued for it.
    template <class T>
    bool Await(const platform::cloud::Task<T>& task,
               std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return Pump([&task] { return task.IsDone(); }, limit);
    }

    platform::MainThreadQueue& Queue() { return queue_; }
    ServerCloudServices& Services() { return *services_; }
    CloudAuth& Auth() { return *services_->Accounts(); }
    platform::cloud::RealtimeDatabase& Database() { return *services_->Database(); }
    InspectableCredentialStore& Credentials() { return *credentials_; }
    std::shared_ptr<InspectableCredentialStore> SharedCredentials() const { return credentials_; }
    const std::vector<std::string>& LogLines() const { return *logLines_; }
    const std::filesystem::path& AnalyticsFile() const { return analyticsFile_; }

private:
    testsupport::TempFolder folder_{"zumbra-cloud"};
    platform::MainThreadQueue queue_;
    backends::desktop::CurlHttpClient http_;
    std::shared_ptr<InspectableCredentialStore> credentials_;
    std::shared_ptr<std::vector<std::string>> logLines_ =
        std::make_shared<std::vector<std::string>>();
    std::filesystem::path analyticsFile_;
    std::unique_ptr<ServerCloudServices> services_;
};

}  // namespace backends::cloud::testing
