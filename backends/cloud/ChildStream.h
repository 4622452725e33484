#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backends/cloud/SseParser.h"
#include "backends/cloud/TokenCache.h"

namespace backends::cloud {

// One long-lived GET of the database's event stream, on a thread of its own (libcurl), with the
// current id token as bearer. It reconnects with a doubling backoff after every break (from the
// first delay up to the longest, back to the first after a stream was accepted) until the
// service cancels the stream, refuses it for good, or Stop() is called.
//
// Callbacks run on the stream's thread, never after Stop() returned: onEvent for every event,
// onRefused once when the stream ends for good, with the service's message: a 4xx answer other
// than 401 and 429, or a "cancel" event after which the stream cannot come back (no token, a
// refusal, or a second cancel before any event) — the service cancels its streams when it shuts
// down, so a single cancel only makes the stream reconnect; onUnauthorized for each 401 (the
// token needs a renewal) and while no token is at hand.
class ChildStream {
public:
    struct Callbacks {
        std::function<void(const SseEvent&)> onEvent;
        std::function<void(const std::string& message)> onRefused;
        std::function<void()> onUnauthorized;
    };
    struct Backoff {
        std::chrono::milliseconds first{250};
        std::chrono::milliseconds longest{8'000};
    };

    ChildStream(std::string url, std::shared_ptr<const TokenCache> tokens, Callbacks callbacks,
                Backoff backoff);
    ChildStream(const ChildStream&) = delete;
    ChildStream& operator=(const ChildStream&) = delete;
    // Stops and waits for the thread.
    ~ChildStream();

    // Ends the connection at once; returns when no callback runs any more. Any thread but the
    // stream's own.
    void Stop();

    // Opaque outside the stream.
    struct Connection;

private:
    void Run();
    void Transfer(void* multiHandle, Connection& connection, const std::string& token);

    std::string url_;
    std::shared_ptr<const TokenCache> tokens_;
    Callbacks callbacks_;
    Backoff backoff_;
    void* multi_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace backends::cloud
