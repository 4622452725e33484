/*
 * Hosts a real server inside the test process, on a database in a temporary folder, with its log
 * captured in a stream. Launch builds and starts it, Stop destroys it, and the data file, clock
 * and port stay behind for Restart. AdvanceSeconds and WriteInbox need a running server.
 */
#include "tests/support/server/InProcessServer.h"

#include <spdlog/sinks/ostream_sink.h>

#include <utility>

#include "server/Inbox.h"

namespace testsupport {

InProcessServer::InProcessServer(zumbra::server::ServerConfig config) : config_(std::move(config)) {
    config_.dataFile = (folder_ / "server.db").string();
    config_.keyFile.clear();
    Launch();
}

InProcessServer::~InProcessServer() {
    Stop();
}

zumbra::server::ServerConfig InProcessServer::FastConfig() {
    zumbra::server::ServerConfig config;
    // Port 0 lets the system pick a free one, which Start reports back to Launch.
    config.port = 0;
    config.threads = 2;
    config.passwordOpsLimit = 1;
    config.passwordMemLimit = 8192;
    config.passwordHasherExecutable = ZUMBRA_SERVER_EXECUTABLE;
    config.shutdownDrainMs = 10;
    // Every test client comes from one address; the limits on account creation and sign-ins
    // are the server tests' own concern.
    config.signUpsPerAddressPerMinute = 1e6;
    config.anonymousPerAddressPerMinute = 1e6;
    config.accountsPerSecond = 1e6;
    config.signInsPerAddressPerMinute = 1e6;
    config.signInsPerSecond = 1e6;
    return config;
}

void InProcessServer::Launch() {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(*logs_);
    auto log = std::make_shared<spdlog::logger>("test-server", sink);
    log->set_level(spdlog::level::trace);
    server_ = std::make_unique<zumbra::server::Server>(config_, clock_, log);
    port_ = server_->Start();
}

void InProcessServer::AdvanceSeconds(std::int64_t seconds) {
    clock_.AdvanceSeconds(seconds);
    // The clock moves first, so that the tick sees the new time.
    server_->Tick();
}

void InProcessServer::WriteInbox(const std::string& uid, const std::string& type,
                                 const nlohmann::ordered_json& data) {
    auto& core = server_->Core();
    std::lock_guard lock(core.mutex);
    zumbra::server::InboxBatch batch(*core.storage, core.hub, core.config.maxInboxPerUser);
    auto tx = core.storage->Begin();
    batch.Write(uid, type, data);
    tx->Commit();
    // Published only after the commit, so a write that failed by throwing is not announced.
    batch.Publish(core.Now());
}

void InProcessServer::Stop() {
    server_.reset();
}

void InProcessServer::Restart() {
    Stop();
    // Keeps the port of the previous launch, so clients that were given it can reach the new
    // server.
    config_.port = port_;
    Launch();
}

}  // namespace testsupport
