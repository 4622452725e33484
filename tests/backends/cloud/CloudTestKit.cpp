#include "tests/backends/cloud/CloudTestKit.h"

#include <spdlog/sinks/ostream_sink.h>

#include <random>
#include <thread>

#include "server/Inbox.h"
#include "server/ServerCore.h"

namespace backends::cloud::testing {

namespace {

std::filesystem::path NewTempDir() {
    std::random_device device;
    auto dir = std::filesystem::temp_directory_path() /
               ("zumbra-cloud-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

LocalServer::LocalServer(zumbra::server::ServerConfig config)
    : config_(std::move(config)), dir_(NewTempDir()) {
    config_.dataFile = (dir_ / "server.db").string();
    config_.keyFile.clear();
    Launch();
}

LocalServer::~LocalServer() {
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

zumbra::server::ServerConfig LocalServer::FastConfig() {
    zumbra::server::ServerConfig config;
    config.port = 0;
    config.threads = 2;
    config.passwordOpsLimit = 1;
    config.passwordMemLimit = 8192;
    config.shutdownDrainMs = 10;
    return config;
}

void LocalServer::Launch() {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(*logs_);
    auto log = std::make_shared<spdlog::logger>("cloud-test-server", sink);
    log->set_level(spdlog::level::trace);
    server_ = std::make_unique<zumbra::server::Server>(config_, clock_, log);
    port_ = server_->Start();
}

void LocalServer::Restart() {
    server_.reset();
    config_.port = port_;
    Launch();
}

void LocalServer::Stop() {
    server_.reset();
}

void LocalServer::WriteInbox(const std::string& uid, const std::string& type,
                             const nlohmann::ordered_json& data) {
    auto& core = server_->Core();
    std::lock_guard lock(core.mutex);
    zumbra::server::InboxBatch batch(*core.storage, core.hub, core.config.maxInboxPerUser);
    auto tx = core.storage->Begin();
    batch.Write(uid, type, data);
    tx->Commit();
    batch.Publish(core.Now());
}

CloudConfig ConfigFor(std::uint16_t port) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    return CloudConfig{"zumbra-test", "zumbra-test-app", base + "/auth/v1/", base + "/db/v1/"};
}

Device::Device(std::uint16_t port, std::shared_ptr<InspectableCredentialStore> credentials)
    : credentials_(std::move(credentials)), analyticsFile_(NewTempDir() / "analytics.jsonl") {
    ServerCloudServices::Options options;
    options.config = ConfigFor(port);
    options.analyticsFile = analyticsFile_;
    options.logger = [lines = logLines_](platform::LogSeverity, std::string_view text) {
        lines->emplace_back(text);
    };
    options.backoff = {std::chrono::milliseconds(50), std::chrono::milliseconds(400)};
    services_ = std::make_unique<ServerCloudServices>(queue_, http_, credentials_.get(),
                                                      std::move(options));
}

Device::~Device() {
    services_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(analyticsFile_.parent_path(), ignored);
}

bool Device::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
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
