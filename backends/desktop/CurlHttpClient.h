#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace backends::desktop {

// HTTP through one libcurl multi handle driven by an I/O thread of the client's own, so the
// sockets' work (on loopback, also the peer's side of each send) stays off the main thread.
// Send() hands the request to that thread and returns; Poll() collects what it finished and
// completes the operations on the main thread; neither waits for the network. Redirects are
// followed within http and https; connections are kept open and reused. A request whose address
// is not http or https, whose headers hold line breaks, or whose answer grows beyond
// kMaxResponseBytes ends with a network error. Outcomes, also of requests refused at once, are
// delivered by a later Poll().
//
// Only plain request and answer values cross to the I/O thread; the operations, and with them
// every callback, stay on the main thread.
class CurlHttpClient final : public platform::HttpClient {
public:
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024 * 1024;

    CurlHttpClient();
    // Requests still open are abandoned: done with a network error, their callbacks unrun. The
    // I/O thread has ended when this returns.
    ~CurlHttpClient() override;

    platform::HttpHandle Send(platform::HttpRequest request,
                              platform::HttpOperation::Callback onComplete = {}) override;
    void Poll() override;
    [[nodiscard]] std::size_t InFlight() const override;

    // Waits at most `limit` until an outcome is ready for Poll() (returns at once when one is,
    // or when nothing is open). For callers with nothing else to do between polls, such as tests
    // and idle stepped runs; never from inside a frame.
    void WaitForActivity(std::chrono::milliseconds limit);

    // The I/O thread and what it shares with the main thread (opaque outside the client).
    struct Io;
    // One request's outcome as the I/O thread hands it back.
    struct Outcome {
        std::uint64_t id = 0;
        platform::HttpResponse response;
    };

private:
    using Delivery = std::pair<std::shared_ptr<platform::HttpOperation>, platform::HttpResponse>;

    void Refuse(std::shared_ptr<platform::HttpOperation> operation, std::string error);

    std::unique_ptr<Io> io_;
    std::uint64_t nextId_ = 1;
    // Requests handed to the I/O thread whose outcome has not been delivered yet, by id.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<platform::HttpOperation>>> open_;
    std::vector<Delivery> ready_;
    // Kept between polls for their room, so a frame's delivery allocates nothing.
    std::vector<Outcome> finished_;
    std::vector<Delivery> spareDeliveries_;
};

}  // namespace backends::desktop
