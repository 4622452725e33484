#pragma once

#include <spdlog/logger.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "server/Clock.h"
#include "server/HttpServer.h"
#include "server/ServerConfig.h"
#include "server/ServerCore.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// zumbra-server in this process on a loopback port (any free one), for every test program that
// talks to a server: its data file lies in a temporary folder of its own, time moves only by
// AdvanceSeconds, and every log line is kept.
class InProcessServer {
public:
    explicit InProcessServer(zumbra::server::ServerConfig config = FastConfig());
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;
    ~InProcessServer();

    // Port 0, two threads and the cheapest password hashing libsodium allows, in processes of the
    // zumbra-server executable.
    [[nodiscard]] static zumbra::server::ServerConfig FastConfig();

    [[nodiscard]] std::uint16_t Port() const { return port_; }
    [[nodiscard]] zumbra::server::ManualClock& Clock() { return clock_; }
    [[nodiscard]] zumbra::server::Server& Get() { return *server_; }
    [[nodiscard]] const std::filesystem::path& Dir() const { return folder_.Path(); }
    [[nodiscard]] std::string Logs() const { return logs_->str(); }

    // Moves the clock on, then runs one pass of the server's timers, as time passing would.
    void AdvanceSeconds(std::int64_t seconds);

    // Runs f(storage) under the server's state lock.
    template <class F>
    auto WithStorage(F f) {
        std::lock_guard lock(server_->Core().mutex);
        return f(*server_->Core().storage);
    }

    // Writes one inbox message as the game service does, and publishes it to the streams.
    void WriteInbox(const std::string& uid, const std::string& type,
                    const nlohmann::ordered_json& data);

    // Stops the server; Restart starts a fresh one on the same port and files.
    void Stop();
    void Restart();

private:
    void Launch();

    zumbra::server::ServerConfig config_;
    TempFolder folder_{"zumbra-server"};
    zumbra::server::ManualClock clock_;
    std::shared_ptr<std::ostringstream> logs_ = std::make_shared<std::ostringstream>();
    std::unique_ptr<zumbra::server::Server> server_;
    std::uint16_t port_ = 0;
};

}  // namespace testsupport
