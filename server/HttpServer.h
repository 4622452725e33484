#pragma once

#include <spdlog/logger.h>

#include <cstdint>
#include <memory>

#include "server/Clock.h"
#include "server/RequestHandler.h"
#include "server/ServerConfig.h"

namespace zumbra::server {

// zumbra-server as an object: one io_context run by `config.threads` threads, HTTP/1.1
// sessions with a timeout on every read and write, request size limits, inbox event streams and
// the 1 s timer of the game rules. Tests run it in-process with a manual clock.
class Server {
public:
    // Opens (or creates) the data file and the key file; throws with a clear message on failure.
    Server(ServerConfig config, const Clock& clock, std::shared_ptr<spdlog::logger> log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds, starts accepting and the threads; answers the bound port (useful with port 0).
    std::uint16_t Start();
    // SIGINT and SIGTERM stop the server gracefully.
    void StopOnSignals();
    // Stops accepting, ends the event streams, lets running requests finish, stops the threads.
    // Safe from any thread, more than once.
    void RequestStop();
    // Blocks until the threads have ended (after a stop).
    void Wait();
    void Stop() {
        RequestStop();
        Wait();
    }

    // One pass of the timer now, for tests that step the clock by hand.
    void Tick();
    ServerCore& Core();
    RequestHandler& Handler();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zumbra::server
