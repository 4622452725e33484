#include "backends/desktop/CurlHttpClient.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace backends::desktop {

namespace {

// Ended handles kept for reuse; more than a frame's worth of requests at once is rare.
constexpr std::size_t kSpareHandles = 8;
// Timer rounds within one Poll: a transfer that curl wants run now is run in the same frame.
constexpr int kTimerRounds = 4;

}  // namespace

struct CurlHttpClient::Transfer {
    Transfer(std::shared_ptr<platform::HttpOperation> op, std::string requestBody)
        : operation(std::move(op)), body(std::move(requestBody)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headers); }

    std::shared_ptr<platform::HttpOperation> operation;
    // curl reads the request body from here while the transfer runs.
    std::string body;
    std::string answer;
    bool answerTooLarge = false;
    // Owned by the client, which keeps it for the next request once this one ends.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> error{};
};

// What curl asked to be told about, kept up to date from its socket callback.
struct CurlHttpClient::Sockets {
    std::vector<pollfd> watched;
    // A copy to check readiness on: acting on one socket may change the watched set.
    std::vector<pollfd> scratch;

    static int Changed(CURL*, curl_socket_t socket, int what, void* user, void*) {
        auto& self = *static_cast<Sockets*>(user);
        const auto it = std::find_if(self.watched.begin(), self.watched.end(),
                                     [socket](const pollfd& p) { return p.fd == socket; });
        if (what == CURL_POLL_REMOVE) {
            if (it != self.watched.end()) {
                self.watched.erase(it);
            }
            return 0;
        }
        const short events = static_cast<short>(((what & CURL_POLL_IN) != 0 ? POLLIN : 0) |
                                                ((what & CURL_POLL_OUT) != 0 ? POLLOUT : 0));
        if (it != self.watched.end()) {
            it->events = events;
        } else {
            self.watched.push_back(pollfd{socket, events, 0});
        }
        return 0;
    }
};

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

bool HasWebScheme(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->answer.size() + bytes > CurlHttpClient::kMaxResponseBytes) {
        transfer->answerTooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

int ReadinessMask(short revents) {
    int mask = 0;
    if ((revents & (POLLIN | POLLHUP)) != 0) {
        mask |= CURL_CSELECT_IN;
    }
    if ((revents & POLLOUT) != 0) {
        mask |= CURL_CSELECT_OUT;
    }
    if ((revents & (POLLERR | POLLNVAL)) != 0) {
        mask |= CURL_CSELECT_ERR;
    }
    return mask;
}

void SetOptions(CURL* easy, const platform::HttpRequest& request,
                CurlHttpClient::Transfer& transfer) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(
        easy, CURLOPT_TIMEOUT_MS,
        request.timeout ? std::max<long>(1, static_cast<long>(request.timeout->count())) : 0L);
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !transfer.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (!transfer.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.body.size()));
    }
    std::string line;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        line.assign(name);
        line.append(value.empty() ? ";" : ": ");
        line.append(value);
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    if (transfer.headers != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient() : sockets_(std::make_unique<Sockets>()) {
    // Reference-counted by curl, and thread-safe in the curl versions we build with.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(Multi(multi_), CURLMOPT_SOCKETFUNCTION, &Sockets::Changed);
    curl_multi_setopt(Multi(multi_), CURLMOPT_SOCKETDATA, sockets_.get());
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->operation->Abandon("the HTTP client shut down");
    }
    transfers_.clear();
    for (void* easy : spareEasy_) {
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    for (auto& [operation, response] : ready_) {
        operation->Abandon("the HTTP client shut down");
    }
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

void CurlHttpClient::Refuse(std::shared_ptr<platform::HttpOperation> operation, std::string error) {
    ready_.emplace_back(std::move(operation), platform::HttpResponse{std::move(error), 0, {}});
}

void* CurlHttpClient::TakeEasy() {
    if (spareEasy_.empty()) {
        return curl_easy_init();
    }
    void* easy = spareEasy_.back();
    spareEasy_.pop_back();
    return easy;
}

void CurlHttpClient::ReturnEasy(void* easy) {
    if (spareEasy_.size() < kSpareHandles) {
        // Options go back to their defaults; the multi handle keeps the connections.
        curl_easy_reset(static_cast<CURL*>(easy));
        spareEasy_.push_back(easy);
    } else {
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
}

platform::HttpHandle CurlHttpClient::Send(platform::HttpRequest request,
                                          platform::HttpOperation::Callback onComplete) {
    auto operation = std::make_shared<platform::HttpOperation>(std::move(onComplete));
    if (!HasWebScheme(request.url)) {
        Refuse(operation, "Unsupported address: only http and https can be fetched");
        return operation;
    }
    if (HasLineBreak(request.method) || request.method.empty() ||
        std::any_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
            return HasLineBreak(header.first) || HasLineBreak(header.second);
        })) {
        Refuse(operation, "Invalid request: a method or header holds a line break");
        return operation;
    }

    auto transfer = std::make_unique<Transfer>(operation, std::move(request.body));
    transfer->easy = static_cast<CURL*>(TakeEasy());
    if (transfer->easy == nullptr) {
        Refuse(operation, "Could not start an HTTP transfer");
        return operation;
    }
    SetOptions(transfer->easy, request, *transfer);
    if (curl_multi_add_handle(Multi(multi_), transfer->easy) != CURLM_OK) {
        ReturnEasy(transfer->easy);
        Refuse(operation, "Could not start an HTTP transfer");
        return operation;
    }
    transfers_.push_back(std::move(transfer));
    return operation;
}

void CurlHttpClient::Finish(
    void* handle, int code,
    std::vector<std::pair<std::shared_ptr<platform::HttpOperation>, platform::HttpResponse>>&
        outcomes) {
    auto* easy = static_cast<CURL*>(handle);
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end()) {
        return;
    }
    Transfer& transfer = **it;
    const auto result = static_cast<CURLcode>(code);
    platform::HttpResponse response;
    if (transfer.answerTooLarge) {
        response.networkError = "The answer is larger than the HTTP client accepts";
    } else if (result != CURLE_OK) {
        response.networkError = transfer.error[0] != '\0' ? std::string(transfer.error.data())
                                                          : std::string(curl_easy_strerror(result));
    } else {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.answer);
    }
    curl_multi_remove_handle(Multi(multi_), easy);
    ReturnEasy(easy);
    outcomes.emplace_back(std::move(transfer.operation), std::move(response));
    transfers_.erase(it);
}

void CurlHttpClient::Poll() {
    if (transfers_.empty() && ready_.empty()) {
        return;
    }
    auto outcomes = std::move(ready_);
    ready_.clear();

    CURLM* multi = Multi(multi_);
    int running = 0;
    if (!transfers_.empty() && !sockets_->watched.empty()) {
        sockets_->scratch = sockets_->watched;
        auto& ready = sockets_->scratch;
        if (::poll(ready.data(), static_cast<nfds_t>(ready.size()), 0) > 0) {
            for (const pollfd& socket : ready) {
                if (socket.revents != 0) {
                    curl_multi_socket_action(multi, socket.fd, ReadinessMask(socket.revents),
                                             &running);
                }
            }
        }
    }
    // curl's own timer: new transfers to start, timeouts, retries.
    for (int round = 0; round < kTimerRounds && !transfers_.empty(); ++round) {
        long dueInMs = -1;
        curl_multi_timeout(multi, &dueInMs);
        if (dueInMs != 0) {
            break;
        }
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->easy_handle, static_cast<int>(message->data.result), outcomes);
        }
    }

    // Delivered after curl is done with its bookkeeping: a callback may send again at once.
    for (auto& [operation, response] : outcomes) {
        operation->Complete(std::move(response));
    }
}

std::size_t CurlHttpClient::InFlight() const {
    return transfers_.size() + ready_.size();
}

void CurlHttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    if (!ready_.empty() || transfers_.empty()) {
        return;
    }
    long dueInMs = -1;
    curl_multi_timeout(Multi(multi_), &dueInMs);
    long wait = static_cast<long>(limit.count());
    if (dueInMs >= 0) {
        wait = std::min(wait, dueInMs);
    }
    sockets_->scratch = sockets_->watched;
    auto& sockets = sockets_->scratch;
    ::poll(sockets.data(), static_cast<nfds_t>(sockets.size()), static_cast<int>(wait));
}

}  // namespace backends::desktop
