/*
 * Moves an operation to done exactly once, through Complete or Abandon; whichever comes second is
 * ignored.
 */
#include "platform/HttpClient.h"

namespace platform {

void HttpOperation::Complete(HttpResponse response) {
    if (done_) {
        return;
    }
    response_ = std::move(response);
    // Set before the callback runs, so code called from it already sees Done() as true.
    done_ = true;
    // Released before the call, so whatever the callback captured goes when it ends.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) {
        callback(response_);
    }
}

void HttpOperation::Abandon(std::string reason) {
    if (done_) {
        return;
    }
    onComplete_ = nullptr;
    // The reason must not be empty, or NetworkFailed() would answer false.
    response_ = HttpResponse{std::move(reason), 0, {}};
    done_ = true;
}

HttpHandle HttpClient::Download(std::string url, std::optional<std::chrono::milliseconds> timeout,
                                HttpOperation::Callback onComplete) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return Send(std::move(request), std::move(onComplete));
}

}  // namespace platform
