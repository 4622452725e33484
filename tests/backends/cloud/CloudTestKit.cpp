/*
 * Builds the services of a test device and moves them on by hand. Network results and queued
 * callbacks advance inside Pump(), on which Check() and Await() rest.
 */
#include "tests/backends/cloud/CloudTestKit.h"

#include <thread>

namespace backends::cloud::testing {

CloudConfig ConfigFor(std::uint16_t port) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    return CloudConfig{"zumbra-test", "zumbra-test-app", base + "/auth/v1/", base + "/db/v1/"};
}

Device::Device(std::uint16_t port, std::shared_ptr<InspectableCredentialStore> credentials)
    : credentials_(std::move(credentials)), analyticsFile_(folder_ / "analytics.jsonl") {
    ServerCloudServices::Options options;
    options.config = ConfigFor(port);
    options.analyticsFile = analyticsFile_;
    // Captures the shared line list and not the device, so the logger stays valid by itself.
    options.logger = [lines = logLines_](platform::LogSeverity, std::string_view text) {
        lines->emplace_back(text);
    };
    // Short retry delays, 50 to 400 ms, fit several attempts into the five seconds of a pump.
    options.backoff = {std::chrono::milliseconds(50), std::chrono::milliseconds(400)};
    services_ = std::make_unique<ServerCloudServices>(queue_, http_, credentials_.get(),
                                                      std::move(options));
}

Device::~Device() {
    // The services go first, as they use the queue, the HTTP client and a raw pointer to the
    // credential store.
    services_.reset();
}

bool Device::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Polling comes before draining, so callbacks queued by an answer run in the same round,
        // before done() is asked.
        http_.Poll();
        queue_.Drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (http_.InFlight() > 0) {
            http_.WaitForActivity(std::chrono::milliseconds(5));
        } else {
            std::this_thread::yield();
        }
    }
}

platform::cloud::DependencyStatus Device::Check() {
    auto task = services_->CheckAndFixDependenciesAsync();
    if (!Await(task)) {
        return platform::cloud::DependencyStatus::UnavailableOther;
    }
    return task.Result();
}

}  // namespace backends::cloud::testing
