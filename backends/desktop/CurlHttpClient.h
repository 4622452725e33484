#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace backends::desktop {

// HTTP through one libcurl multi handle, moved on by Poll() once per frame; neither Send() nor
// Poll() waits for the network (name lookups run on curl's resolver threads). Redirects are
// followed within http and https; connections are kept open and reused. A request whose address
// is not http or https, whose headers hold line breaks, or whose answer grows beyond
// kMaxResponseBytes ends with a network error. Outcomes, also of requests refused at once, are
// delivered by a later Poll().
//
// curl is driven by its sockets' readiness and its own timer, so a frame with requests in flight
// costs one readiness check until a socket or the timer is due, and a frame with none costs
// nothing.
class CurlHttpClient final : public platform::HttpClient {
public:
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024 * 1024;

    CurlHttpClient();
    // Requests still open are abandoned: done with a network error, their callbacks unrun.
    ~CurlHttpClient() override;

    platform::HttpHandle Send(platform::HttpRequest request,
                              platform::HttpOperation::Callback onComplete = {}) override;
    void Poll() override;
    [[nodiscard]] std::size_t InFlight() const override;

    // Waits at most `limit` for network activity of the open requests (returns at once when an
    // outcome is ready). For callers with nothing else to do between polls, such as tests and
    // idle stepped runs; never from inside a frame.
    void WaitForActivity(std::chrono::milliseconds limit);

    // One open request, and the sockets curl watches (opaque outside the client).
    struct Transfer;
    struct Sockets;

private:
    void Refuse(std::shared_ptr<platform::HttpOperation> operation, std::string error);
    void Finish(
        void* easy, int result,
        std::vector<std::pair<std::shared_ptr<platform::HttpOperation>, platform::HttpResponse>>&
            outcomes);
    void* TakeEasy();
    void ReturnEasy(void* easy);

    void* multi_ = nullptr;
    std::unique_ptr<Sockets> sockets_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Handles of ended transfers, reset and kept for the next requests.
    std::vector<void*> spareEasy_;
    std::vector<std::pair<std::shared_ptr<platform::HttpOperation>, platform::HttpResponse>> ready_;
};

}  // namespace backends::desktop
