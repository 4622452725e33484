#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent only when not empty.
    std::string body;
    // The whole transfer's limit; none means the request may take as long as it takes.
    std::optional<std::chrono::milliseconds> timeout;
};

// The outcome of one request. A transfer that failed (no connection, refused, timed out, a broken
// answer) has a non-empty networkError and no status; any answer that arrived, whatever its
// status code, has an empty networkError, its status and its body (raw bytes, also for pictures).
struct HttpResponse {
    std::string networkError;
    int status = 0;
    std::string body;

    [[nodiscard]] bool NetworkFailed() const { return !networkError.empty(); }
};

// One request from sending to its outcome, shared between the client and whoever waits for it.
// A routine waits with engine::WaitUntil([op] { return op->Done(); }). Main thread only.
class HttpOperation {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpOperation(Callback onComplete = {}) : onComplete_(std::move(onComplete)) {}
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    [[nodiscard]] bool Done() const { return done_; }
    // Valid once Done().
    [[nodiscard]] const HttpResponse& Response() const { return response_; }

    // Called by the client, once: stores the outcome, marks the operation done, then runs the
    // completion callback. Later calls are ignored.
    void Complete(HttpResponse response);

    // Called by the client when it shuts down with the request still open: the operation is
    // done with a network error and the callback is dropped unrun, since its owner may be gone.
    void Abandon(std::string reason);

private:
    Callback onComplete_;
    HttpResponse response_;
    bool done_ = false;
};

using HttpHandle = std::shared_ptr<const HttpOperation>;

// Asynchronous HTTP. Send() returns at once and never blocks a frame; outcomes are delivered on
// the main thread from Poll(), which the runtime calls once per frame in its platform drain step,
// so a completion callback may raise bus events and write preferences. Several requests may be in
// flight; their outcomes arrive in any order, each exactly once. Only http and https addresses
// are fetched; any other is a network error. Main thread only.
class HttpClient {
public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient() = default;

    virtual HttpHandle Send(HttpRequest request, HttpOperation::Callback onComplete = {}) = 0;

    // Moves transfers on and delivers the outcomes that are ready. Never waits.
    virtual void Poll() = 0;

    // Requests sent whose outcome has not been delivered yet.
    [[nodiscard]] virtual std::size_t InFlight() const = 0;

    // A plain GET whose body holds the downloaded bytes (a picture, for instance).
    HttpHandle Download(std::string url, std::optional<std::chrono::milliseconds> timeout = {},
                        HttpOperation::Callback onComplete = {});
};

}  // namespace platform
