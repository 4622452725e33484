/*
 * Keeps a server-sent event stream open on a background thread and reconnects it when it ends. Run
 * takes the current token, lets Transfer drive one connection and reads from the Connection record
 * how it went, to choose between another attempt and a final refusal. During the transfer libcurl
 * hands the bytes to Write, which feeds the parser and passes the events on. Stop works from
 * another thread through an atomic flag and a wake-up of the multi handle, then joins.
 */
#include "backends/cloud/ChildStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Json.h"

namespace backends::cloud {

namespace {

constexpr std::size_t kMaxErrorBodyBytes = 16 * 1024;
constexpr int kPollMs = 1000;

void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

// Reads error.message out of the body: {"error":{"message":"No access"}} gives "No access"; a body
// that is not JSON, or has another shape, gives the fixed text.
std::string RefusalMessage(const std::string& body) {
    if (auto json = platform::ParseJson(body); json && json->is_object()) {
        const auto error = json->find("error");
        if (error != json->end() && error->is_object()) {
            const auto message = error->find("message");
            if (message != error->end() && message->is_string()) {
                return message->get<std::string>();
            }
        }
    }
    return "The database refused the listening.";
}

}  // namespace

// The state of one attempt, made anew for each, so no parser remainder or error text carries over
// to the next.
struct ChildStream::Connection {
    ChildStream* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    SseParser parser;
    long status = 0;
    std::string errorBody;
    bool accepted = false;
    bool delivered = false;
    bool cancelled = false;
    std::string cancelMessage;

    ~Connection() {
        // The easy handle goes first, as it refers to the header list until it is cleaned up.
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    // Returning fewer bytes than were offered makes libcurl abort the transfer; that is how a
    // stop, a cancel event, a broken stream and an overlong error body end the connection.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto& c = *static_cast<Connection*>(user);
        const std::size_t bytes = size * count;
        if (c.owner->stopping_) {
            return 0;
        }
        if (c.status == 0) {
            curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &c.status);
        }
        if (c.status != 200) {
            // Keeps at most 16 KB of a refusal: with 16,000 bytes held and 1,000 arriving, 384 are
            // appended and the transfer ends.
            c.errorBody.append(data, std::min(bytes, kMaxErrorBodyBytes - c.errorBody.size()));
            return c.errorBody.size() < kMaxErrorBodyBytes ? bytes : 0;
        }
        c.accepted = true;
        for (const SseEvent& event : c.parser.Feed(std::string_view(data, bytes))) {
            if (event.event == "cancel") {
                c.cancelled = true;
                auto json = platform::ParseJson(event.data);
                c.cancelMessage = json && json->is_object() && json->contains("message") &&
                                          (*json)["message"].is_string()
                                      ? (*json)["message"].get<std::string>()
                                      : "The database cancelled the listening.";
                return 0;
            }
            c.delivered = true;
            c.owner->callbacks_.onEvent(event);
        }
        return c.parser.Broken() ? 0 : bytes;
    }
};

ChildStream::ChildStream(std::string url, std::shared_ptr<const TokenCache> tokens,
                         Callbacks callbacks, Backoff backoff)
    : url_(std::move(url)),
      tokens_(std::move(tokens)),
      callbacks_(std::move(callbacks)),
      backoff_(backoff) {
    EnsureCurl();
    multi_ = curl_multi_init();
    // Started last, since Run uses the multi handle and the other members at once.
    thread_ = std::thread([this] { Run(); });
}

ChildStream::~ChildStream() {
    Stop();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void ChildStream::Stop() {
    // The flag is set before the wake-up: a thread that has just checked it and is about to poll
    // finds the wake-up pending, returns at once and sees the flag.
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ChildStream::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::chrono::milliseconds delay = backoff_.first;
    // A cancel is final only when the stream cannot come back: the service also cancels every
    // stream when it shuts down, and a restarted service takes the stream again.
    std::optional<std::string> pendingCancel;
    while (!stopping_) {
        const std::string token = tokens_->Get();
        if (token.empty()) {
            if (pendingCancel) {
                callbacks_.onRefused(*pendingCancel);
                break;
            }
            callbacks_.onUnauthorized();
        } else {
            Connection c;
            c.owner = this;
            Transfer(multi, c, token);
            if (stopping_) {
                break;
            }
            if (c.cancelled) {
                // A second cancel with no event since the first ends the stream. If this attempt
                // delivered events before its cancel, the cancel counts as a first one again.
                if (pendingCancel && !c.delivered) {
                    callbacks_.onRefused(c.cancelMessage);
                    break;
                }
                pendingCancel = c.cancelMessage;
            } else if (c.delivered) {
                pendingCancel.reset();
            }
            if (c.status == 401) {
                callbacks_.onUnauthorized();
            } else if (c.status >= 400 && c.status < 500 && c.status != 429) {
                callbacks_.onRefused(pendingCancel ? *pendingCancel : RefusalMessage(c.errorBody));
                break;
            }
            if (c.accepted) {
                delay = backoff_.first;
            }
        }
        // Used as a sleep that Stop() can interrupt. With the default backoff the waits are 250,
        // 500, 1000, 2000, 4000 and then 8000 ms for as long as no stream is accepted.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(delay.count()), nullptr);
        delay = std::min(delay * 2, backoff_.longest);
    }
}

void ChildStream::Transfer(void* multiHandle, Connection& c, const std::string& token) {
    auto* multi = static_cast<CURLM*>(multiHandle);
    c.easy = curl_easy_init();
    c.headers = curl_slist_append(c.headers, "Accept: text/event-stream");
    const std::string bearer = "Authorization: Bearer " + token;
    c.headers = curl_slist_append(c.headers, bearer.c_str());
    curl_easy_setopt(c.easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c.easy, CURLOPT_HTTPHEADER, c.headers);
    curl_easy_setopt(c.easy, CURLOPT_WRITEFUNCTION, &Connection::Write);
    curl_easy_setopt(c.easy, CURLOPT_WRITEDATA, &c);
    curl_easy_setopt(c.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(c.easy, CURLOPT_TCP_KEEPALIVE, 1L);
    // The service pings every 15 s; a stream silent for much longer is dead.
    curl_easy_setopt(c.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Three missed pings: under 1 byte per second for 45 s aborts the transfer, and Run
    // reconnects.
    curl_easy_setopt(c.easy, CURLOPT_LOW_SPEED_TIME, 45L);
    curl_multi_add_handle(multi, c.easy);
    int running = 1;
    while (running > 0 && !stopping_) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
    }
    curl_multi_remove_handle(multi, c.easy);
    // An answer without a body never reaches Write, so its status, such as a bare 401, is fetched
    // here.
    if (c.status == 0) {
        curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &c.status);
    }
}

}  // namespace backends::cloud
