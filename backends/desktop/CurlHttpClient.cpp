#include "backends/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace backends::desktop {

struct CurlHttpClient::Transfer {
    Transfer(std::shared_ptr<platform::HttpOperation> op, std::string requestBody)
        : operation(std::move(op)), body(std::move(requestBody)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    std::shared_ptr<platform::HttpOperation> operation;
    // curl reads the request body from here while the transfer runs.
    std::string body;
    std::string answer;
    bool answerTooLarge = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> error{};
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

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Reference-counted by curl, and thread-safe in the curl versions we build with.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        transfer->operation->Abandon("the HTTP client shut down");
    }
    transfers_.clear();
    for (auto& [operation, response] : ready_) {
        operation->Abandon("the HTTP client shut down");
    }
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

void CurlHttpClient::Refuse(std::shared_ptr<platform::HttpOperation> operation, std::string error) {
    ready_.emplace_back(std::move(operation), platform::HttpResponse{std::move(error), 0, {}});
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
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        Refuse(operation, "Could not start an HTTP transfer");
        return operation;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(
        easy, CURLOPT_TIMEOUT_MS,
        request.timeout ? std::max<long>(1, static_cast<long>(request.timeout->count())) : 0L);
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !transfer->body.empty()) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (!transfer->body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->body.size()));
    }
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    if (transfer->headers != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        Refuse(operation, "Could not start an HTTP transfer");
        return operation;
    }
    transfers_.push_back(std::move(transfer));
    return operation;
}

void CurlHttpClient::Poll() {
    auto outcomes = std::move(ready_);
    ready_.clear();

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                     [easy](const auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) {
            continue;
        }
        Transfer& transfer = **it;
        platform::HttpResponse response;
        if (transfer.answerTooLarge) {
            response.networkError = "The answer is larger than the HTTP client accepts";
        } else if (result != CURLE_OK) {
            response.networkError = transfer.error[0] != '\0'
                                        ? std::string(transfer.error.data())
                                        : std::string(curl_easy_strerror(result));
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(transfer.answer);
        }
        curl_multi_remove_handle(Multi(multi_), easy);
        outcomes.emplace_back(std::move(transfer.operation), std::move(response));
        transfers_.erase(it);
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
    int events = 0;
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(limit.count()), &events);
}

}  // namespace backends::desktop
