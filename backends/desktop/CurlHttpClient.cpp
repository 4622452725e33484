#include "backends/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#if defined(__linux__)
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>

namespace backends::desktop {

namespace {

// Ended handles kept for reuse; more than a frame's worth of requests at once is rare.
constexpr std::size_t kSpareHandles = 8;
// The I/O thread's longest sleep with nothing to do; Send() and shutdown wake it at once, and
// curl shortens it to its own timer (timeouts, retries).
constexpr int kIdleWaitMs = 1000;

// One request as handed to the I/O thread.
struct Job {
    std::uint64_t id = 0;
    platform::HttpRequest request;
};

using Outcome = CurlHttpClient::Outcome;

// One open request on the I/O thread.
struct Transfer {
    Transfer(std::uint64_t requestId, std::string requestBody)
        : id(requestId), body(std::move(requestBody)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headers); }

    std::uint64_t id;
    // curl reads the request body from here while the transfer runs.
    std::string body;
    std::string answer;
    bool answerTooLarge = false;
    // Owned by the I/O thread, which keeps it for the next request once this one ends.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> error{};
};

// `lower` in lower case; ASCII only, as schemes are.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char c, char l) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == l;
    });
}

bool HasWebScheme(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view scheme = url.substr(0, colon);
    return EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https");
}

// One pass over the text: find_first_of searches the set of breaks once per character, which
// shows on the long headers (the bearer) that go with every request.
bool HasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->answer.size() + bytes > CurlHttpClient::kMaxResponseBytes) {
        transfer->answerTooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

void SetOptions(CURL* easy, const platform::HttpRequest& request, Transfer& transfer) {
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

struct CurlHttpClient::Io {
    Io();
    Io(const Io&) = delete;
    Io& operator=(const Io&) = delete;
    ~Io();

    // Main thread: queues a request and wakes the thread when it sleeps.
    void Hand(Job job);
    // Main thread: ends the thread; what it had open is dropped.
    void Stop();
    // Any thread: ends the I/O thread's wait on its sockets.
    void Wake();
    // Main thread: moves what the thread finished into `into` (emptied first).
    void TakeFinished(std::vector<Outcome>& into);

    void Run();
    // Sleeps until a socket or curl's timer is due, Wake() is called or kIdleWaitMs passed;
    // returns at once when a request was handed over meanwhile.
    void WaitForWork();
    void Start(Job& job, std::vector<Outcome>& done);
    void Finish(CURL* easy, CURLcode result, std::vector<Outcome>& done);
    CURL* TakeEasy();
    void ReturnEasy(CURL* easy);

    // One multi handle for every request, so its connection cache serves them all.
    CURLM* multi;
    // What Wake() writes to and the wait watches; -1 where curl's own wake-up serves instead.
    int wakeFd = -1;

    // Shared, under `mutex`.
    std::mutex mutex;
    std::condition_variable finishedChanged;
    std::vector<Job> pending;
    std::vector<Outcome> finished;
    bool stopping = false;
    // Set by the I/O thread before it looks at `pending` a last time and sleeps, cleared by
    // whoever wakes it: a hand-over while the thread is awake needs no system call, since the
    // thread looks again before it sleeps.
    std::atomic<bool> asleep{false};
    // Whether `finished` may hold outcomes, so the main thread's poll of an idle frame takes
    // no lock.
    std::atomic<bool> anyFinished{false};

    // The I/O thread's own while it runs.
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Handles of ended transfers, reset and kept for the next requests.
    std::vector<CURL*> spareEasy;

    std::thread thread;
};

CurlHttpClient::Io::Io() : multi(curl_multi_init()) {
#if defined(__linux__)
    // Waking the thread is the main thread's one system call per request; an eventfd costs it
    // less than curl's socket pair, which fills a socket buffer on every wake-up.
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

CurlHttpClient::Io::~Io() {
    for (auto& transfer : transfers) {
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    transfers.clear();
    for (CURL* easy : spareEasy) {
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
#if defined(__linux__)
    if (wakeFd >= 0) {
        ::close(wakeFd);
    }
#endif
}

void CurlHttpClient::Io::Wake() {
#if defined(__linux__)
    if (wakeFd >= 0) {
        ::eventfd_write(wakeFd, 1);
        return;
    }
#endif
    curl_multi_wakeup(multi);
}

void CurlHttpClient::Io::Hand(Job job) {
    {
        const std::lock_guard lock(mutex);
        pending.push_back(std::move(job));
    }
    if (asleep.exchange(false)) {
        Wake();
    }
}

void CurlHttpClient::Io::Stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    Wake();
    if (thread.joinable()) {
        thread.join();
    }
}

void CurlHttpClient::Io::TakeFinished(std::vector<Outcome>& into) {
    into.clear();
    if (!anyFinished.load(std::memory_order_acquire)) {
        return;
    }
    const std::lock_guard lock(mutex);
    // Swapped, not moved: both vectors keep their room for the next outcomes.
    into.swap(finished);
    anyFinished.store(false, std::memory_order_relaxed);
}

void CurlHttpClient::Io::Run() {
    std::vector<Job> jobs;
    std::vector<Outcome> done;
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (stopping) {
                return;
            }
            jobs.swap(pending);
        }
        for (Job& job : jobs) {
            Start(job, done);
        }
        jobs.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message->easy_handle, message->data.result, done);
            }
        }
        if (!done.empty()) {
            {
                const std::lock_guard lock(mutex);
                std::move(done.begin(), done.end(), std::back_inserter(finished));
                anyFinished.store(true, std::memory_order_release);
            }
            done.clear();
            finishedChanged.notify_all();
        }
        WaitForWork();
    }
}

void CurlHttpClient::Io::WaitForWork() {
    // Announced before the last look, so a request handed over after it finds the flag set and
    // wakes the wait below.
    asleep.store(true);
    {
        const std::lock_guard lock(mutex);
        if (!pending.empty() || stopping) {
            asleep.store(false);
            return;
        }
    }
    if (wakeFd < 0) {
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        asleep.store(false);
        return;
    }
    curl_waitfd wake{};
    wake.fd = wakeFd;
    wake.events = CURL_WAIT_POLLIN;
    curl_multi_poll(multi, &wake, 1, kIdleWaitMs, nullptr);
    asleep.store(false);
#if defined(__linux__)
    if (wake.revents != 0) {
        eventfd_t count = 0;
        ::eventfd_read(wakeFd, &count);
    }
#endif
}

void CurlHttpClient::Io::Start(Job& job, std::vector<Outcome>& done) {
    auto transfer = std::make_unique<Transfer>(job.id, std::move(job.request.body));
    transfer->easy = TakeEasy();
    if (transfer->easy == nullptr) {
        done.push_back({job.id, {"Could not start an HTTP transfer", 0, {}}});
        return;
    }
    SetOptions(transfer->easy, job.request, *transfer);
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        ReturnEasy(transfer->easy);
        done.push_back({job.id, {"Could not start an HTTP transfer", 0, {}}});
        return;
    }
    transfers.push_back(std::move(transfer));
}

void CurlHttpClient::Io::Finish(CURL* easy, CURLcode result, std::vector<Outcome>& done) {
    const auto it = std::find_if(transfers.begin(), transfers.end(),
                                 [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) {
        return;
    }
    Transfer& transfer = **it;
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
    curl_multi_remove_handle(multi, easy);
    ReturnEasy(easy);
    done.push_back({transfer.id, std::move(response)});
    transfers.erase(it);
}

CURL* CurlHttpClient::Io::TakeEasy() {
    if (spareEasy.empty()) {
        return curl_easy_init();
    }
    CURL* easy = spareEasy.back();
    spareEasy.pop_back();
    return easy;
}

void CurlHttpClient::Io::ReturnEasy(CURL* easy) {
    if (spareEasy.size() < kSpareHandles) {
        // Options go back to their defaults; the multi handle keeps the connections.
        curl_easy_reset(easy);
        spareEasy.push_back(easy);
    } else {
        curl_easy_cleanup(easy);
    }
}

CurlHttpClient::CurlHttpClient() {
    // Reference-counted by curl, and thread-safe in the curl versions we build with.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    io_ = std::make_unique<Io>();
    io_->thread = std::thread([io = io_.get()] { io->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    io_->Stop();
    io_.reset();
    for (auto& [id, operation] : open_) {
        operation->Abandon("the HTTP client shut down");
    }
    for (auto& [operation, response] : ready_) {
        operation->Abandon("the HTTP client shut down");
    }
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
    const std::uint64_t id = nextId_++;
    open_.emplace_back(id, operation);
    io_->Hand(Job{id, std::move(request)});
    return operation;
}

void CurlHttpClient::Poll() {
    if (open_.empty() && ready_.empty()) {
        return;
    }
    // Delivered from a vector of this poll's own: a callback may send (and be refused) at once.
    std::vector<Delivery> outcomes = std::move(spareDeliveries_);
    outcomes.swap(ready_);
    if (!open_.empty()) {
        io_->TakeFinished(finished_);
    }
    for (Outcome& outcome : finished_) {
        // Few are open at once: a look along them beats a hash table's node per request.
        const auto it =
            std::find_if(open_.begin(), open_.end(),
                         [id = outcome.id](const auto& open) { return open.first == id; });
        if (it != open_.end()) {
            outcomes.emplace_back(std::move(it->second), std::move(outcome.response));
            *it = std::move(open_.back());
            open_.pop_back();
        }
    }
    finished_.clear();
    // Delivered after the bookkeeping: a callback may send again at once.
    for (auto& [operation, response] : outcomes) {
        operation->Complete(std::move(response));
    }
    outcomes.clear();
    spareDeliveries_ = std::move(outcomes);
}

std::size_t CurlHttpClient::InFlight() const {
    return open_.size() + ready_.size();
}

void CurlHttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    if (!ready_.empty() || open_.empty()) {
        return;
    }
    std::unique_lock lock(io_->mutex);
    io_->finishedChanged.wait_for(lock, limit, [this] { return !io_->finished.empty(); });
}

}  // namespace backends::desktop
