#include "server/HttpServer.h"

#include <spdlog/spdlog.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "server/Crypto.h"
#include "server/KeyMaterial.h"
#include "server/SqliteStorage.h"

namespace zumbra::server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using Json = nlohmann::ordered_json;

// The bytes the general serializer writes for an answer that is not chunked: the status line,
// the fields in their order, a blank line and the body, into a buffer kept between answers.
void SerializeAnswer(const HttpResponse& response, std::string& out) {
    const unsigned version = response.version();
    const unsigned code = response.result_int();
    const std::string_view reason = StdView(response.reason());
    out.clear();
    out += "HTTP/";
    out += static_cast<char>('0' + version / 10);
    out += '.';
    out += static_cast<char>('0' + version % 10);
    out += ' ';
    out += static_cast<char>('0' + code / 100);
    out += static_cast<char>('0' + code / 10 % 10);
    out += static_cast<char>('0' + code % 10);
    out += ' ';
    out += reason;
    out += "\r\n";
    for (const auto& field : response) {
        out += StdView(field.name_string());
        out += ": ";
        out += StdView(field.value());
        out += "\r\n";
    }
    out += "\r\n";
    out += response.body();
}

class EventStream;

// What an event stream is to take next: a frame, or a child event to make one of.
struct StreamItem {
    std::shared_ptr<EventStream> stream;
    std::string frame;  // or the child's key
    std::string valueJson;
    std::string_view childEvent;  // empty: `frame` is the frame
    bool last = false;
};

// The frames for the event streams of one I/O context, handed over by one post for all that come
// while the last is still waiting. The committing thread reports a group's messages under the
// state lock, and a post each would cost it a wake-up of an I/O thread each. Items are taken in
// the order they were put, so each stream's frames keep theirs.
class StreamMailbox {
public:
    explicit StreamMailbox(net::io_context& ioc) : ioc_(ioc) {}
    StreamMailbox(const StreamMailbox&) = delete;
    StreamMailbox& operator=(const StreamMailbox&) = delete;

    // From any thread.
    void Put(StreamItem item) {
        bool post = false;
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
            post = !posted_;
            posted_ = true;
        }
        if (post && !FrameHandOver::Defer(&StreamMailbox::Wake, this)) {
            Wake(this);
        }
    }

private:
    static void Wake(void* mailbox) {
        auto* self = static_cast<StreamMailbox*>(mailbox);
        net::post(self->ioc_, [self] { self->Drain(); });
    }

    // On the context's thread.
    void Drain();

    net::io_context& ioc_;
    std::mutex mutex_;
    std::vector<StreamItem> items_;
    bool posted_ = false;
    std::vector<StreamItem> draining_;  // the context's thread's own
};

// What the sessions need from the server; outlives every session.
struct SessionEnv {
    ServerCore& core;
    RequestHandler& handler;
    // The mailbox of the session's own I/O context.
    StreamMailbox& mailbox;
};

// An inbox event stream: the HTTP answer head, then event frames as they come, until either side
// closes. The client sends nothing; a read stays open only to notice that it went away.
class EventStream final : public StreamSubscriber,
                          public std::enable_shared_from_this<EventStream> {
public:
    EventStream(beast::tcp_stream&& stream, SessionEnv env, std::shared_ptr<void> slot)
        : stream_(std::move(stream)),
          writeDeadline_(stream_.get_executor()),
          env_(env),
          slot_(std::move(slot)) {}

    // Runs on the stream's strand.
    void Start(const std::string& uid) {
        stream_.expires_never();
        queue_.emplace_back(
            "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n");
        // Registered before the head goes out: a client that has the head is counted as present.
        id_ = env_.handler.Db().OpenStream(uid, shared_from_this());
        DoWrite();
        DoRead();
    }

    void Send(std::string frame) override {
        env_.mailbox.Put(StreamItem{shared_from_this(), std::move(frame), {}, {}, false});
    }
    void SendChild(std::string_view event, std::string key, std::string valueJson) override {
        env_.mailbox.Put(
            StreamItem{shared_from_this(), std::move(key), std::move(valueJson), event, false});
    }
    void Finish(std::string frame) override {
        env_.mailbox.Put(StreamItem{shared_from_this(), std::move(frame), {}, {}, true});
    }

    // On the stream's own thread, from its mailbox.
    void Take(StreamItem& item) {
        if (closed_ || finishing_) {
            return;
        }
        Enqueue(item.childEvent.empty()
                    ? std::move(item.frame)
                    : ChildEventFrame(item.childEvent, item.frame, item.valueJson),
                item.last);
    }

private:
    void Enqueue(std::string frame, bool last) {
        if (closed_ || finishing_) {
            return;
        }
        if (queue_.size() >= env_.core.config.maxQueuedEventsPerStream) {
            // A reader this far behind is gone or stuck; it reconnects and gets the replay.
            Close();
            return;
        }
        queue_.push_back(std::move(frame));
        finishing_ = last;
        if (!writing_) {
            DoWrite();
        }
    }

    // The deadline is a timer of its own: the stream's built-in one would also end the read
    // that stays pending for the stream's whole life.
    void DoWrite() {
        writing_ = true;
        const std::uint64_t write = ++writeCount_;
        writeDeadline_.expires_after(std::chrono::milliseconds(env_.core.config.writeTimeoutMs));
        writeDeadline_.async_wait([self = shared_from_this(), write](beast::error_code ec) {
            if (!ec && self->writing_ && self->writeCount_ == write) {
                self->Close();
            }
        });
        net::async_write(
            stream_, net::buffer(queue_.front()),
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        writeDeadline_.cancel();
        if (ec) {
            Close();
            return;
        }
        queue_.pop_front();
        if (!queue_.empty()) {
            DoWrite();
            return;
        }
        writing_ = false;
        if (finishing_) {
            Close();
        }
    }

    void DoRead() {
        stream_.async_read_some(net::buffer(readBuffer_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec) {
                                        self->Close();
                                        return;
                                    }
                                    self->DoRead();
                                });
    }

    void Close() {
        if (closed_) {
            return;
        }
        closed_ = true;
        writing_ = false;
        writeDeadline_.cancel();
        if (id_) {
            env_.handler.Db().CloseStream(*id_);
        }
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    net::steady_timer writeDeadline_;
    SessionEnv env_;
    std::shared_ptr<void> slot_;
    std::deque<std::string> queue_;
    std::array<char, 512> readBuffer_{};
    std::optional<std::uint64_t> id_;
    std::uint64_t writeCount_ = 0;
    bool writing_ = false;
    bool finishing_ = false;
    bool closed_ = false;
};

void StreamMailbox::Drain() {
    {
        std::lock_guard lock(mutex_);
        draining_.swap(items_);
        posted_ = false;
    }
    for (StreamItem& item : draining_) {
        item.stream->Take(item);
    }
    draining_.clear();
}

// One HTTP/1.1 connection: read a request (with a deadline and size limits), answer it, repeat.
class HttpSession final : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, SessionEnv env) : stream_(std::move(socket)), env_(env) {
        beast::error_code ec;
        const auto remote = stream_.socket().remote_endpoint(ec);
        caller_.address = ec ? std::string() : remote.address().to_string();
        slot_ = env_.core.connections.TryTake(caller_.address);
    }

    void Run() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->DoRead(); });
    }

private:
    void DoRead() {
        parser_.emplace();
        parser_->header_limit(env_.core.config.maxHeaderBytes);
        parser_->body_limit(env_.core.config.maxBodyBytes);
        stream_.expires_after(std::chrono::milliseconds(
            slot_ ? env_.core.config.readTimeoutMs
                  : std::min<std::int64_t>(env_.core.config.readTimeoutMs, kOverCapReadMs)));
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::operation_aborted || ec == net::error::connection_reset ||
            ec == net::error::eof) {
            Shutdown();
            return;
        }
        if (ec) {
            RefuseMalformed(ec);
            return;
        }
        if (!slot_) {
            AnswerOverCap();
            return;
        }
        HandlerResult result = env_.handler.Handle(parser_->get(), caller_);
        if (result.streamUser) {
            auto stream = std::make_shared<EventStream>(std::move(stream_), env_, slot_);
            stream->Start(*result.streamUser);
            return;
        }
        const bool close = !parser_->get().keep_alive();
        if (result.later) {
            // Nothing is read meanwhile; the answer comes back onto this connection's strand.
            stream_.expires_never();
            result.later([self = shared_from_this(), close](HandlerResult answer) {
                net::post(self->stream_.get_executor(),
                          [self, close, answer = std::move(answer)]() mutable {
                              self->Write(std::move(answer), close);
                          });
            });
            return;
        }
        Write(std::move(result), close);
    }

    // A connection beyond the caps gets one answer: the health check as usual, so monitoring
    // still sees the server, and a refusal for anything else.
    void AnswerOverCap() {
        const std::string_view target = StdView(parser_->get().target());
        if (target.substr(0, target.find('?')) == "/health") {
            Write(env_.handler.Handle(parser_->get(), caller_), true);
            return;
        }
        HttpResponse response = JsonResponse(
            http::status::service_unavailable,
            Json{{"isDone", false}, {"error", "Too many connections; try again later"}});
        response.keep_alive(false);
        response.prepare_payload();
        Write(HandlerResult{std::move(response), {}, {}, {}}, true);
    }

    void RefuseMalformed(beast::error_code ec) {
        http::status status = http::status::bad_request;
        std::string error = "Malformed request";
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            status = http::status::request_header_fields_too_large;
            error = "Request line or headers too large";
        } else if (ec == http::error::body_limit) {
            status = http::status::payload_too_large;
            error = "Request body too large";
        }
        HttpResponse response = JsonResponse(status, Json{{"isDone", false}, {"error", error}});
        response.keep_alive(false);
        response.prepare_payload();
        lingerOnClose_ = true;
        Write(HandlerResult{std::move(response), {}, {}, {}}, true);
    }

    // The refused request may not have been read to its end. Closing with unread input makes the
    // kernel reset the connection, and the client, still sending, loses the answer along with
    // its write; so the rest is read and dropped first, within a bound of bytes and time.
    void LingerThenClose() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        DrainInput();
    }

    void DrainInput() {
        stream_.async_read_some(net::buffer(drain_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->drained_ += n;
                                    if (ec || self->drained_ > kLingerBytes) {
                                        self->stream_.close();
                                        return;
                                    }
                                    self->DrainInput();
                                });
    }

    void Write(HandlerResult result, bool close) {
        HttpResponse& response = result.response;
        if (close) {
            response.keep_alive(false);
        }
        if (response.chunked()) {
            WriteChunked(std::move(result), close);
            return;
        }
        const bool closeAfter = close || response.need_eof();
        // Copied once into a buffer the connection keeps and written as one piece: for the small
        // answers this server sends, that is cheaper than the general serializer's buffer walk.
        SerializeAnswer(response, outgoing_);
        stream_.expires_after(std::chrono::milliseconds(env_.core.config.writeTimeoutMs));
        net::async_write(
            stream_, net::buffer(outgoing_),
            [self = shared_from_this(), closeAfter, afterSend = std::move(result.afterSend)](
                beast::error_code ec, std::size_t) {
                if (afterSend) {
                    afterSend();
                }
                if (self->outgoing_.capacity() > kKeptAnswerBytes) {
                    std::string().swap(self->outgoing_);
                }
                if (ec || closeAfter) {
                    self->Shutdown();
                    return;
                }
                self->DoRead();
            });
    }

    void WriteChunked(HandlerResult result, bool close) {
        auto response = std::make_shared<HttpResponse>(std::move(result.response));
        stream_.expires_after(std::chrono::milliseconds(env_.core.config.writeTimeoutMs));
        http::async_write(
            stream_, *response,
            [self = shared_from_this(), response, close, afterSend = std::move(result.afterSend)](
                beast::error_code ec, std::size_t) {
                if (afterSend) {
                    afterSend();
                }
                if (ec || close || response->need_eof()) {
                    self->Shutdown();
                    return;
                }
                self->DoRead();
            });
    }

    void Shutdown() {
        if (lingerOnClose_) {
            LingerThenClose();
            return;
        }
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    static constexpr auto kLingerTime = std::chrono::seconds(2);
    static constexpr std::int64_t kOverCapReadMs = 2'000;
    static constexpr std::size_t kLingerBytes = 1024 * 1024;
    // A rare large answer does not stay with an idle connection.
    static constexpr std::size_t kKeptAnswerBytes = 16 * 1024;

    beast::tcp_stream stream_;
    SessionEnv env_;
    Caller caller_;
    std::shared_ptr<void> slot_;
    bool lingerOnClose_ = false;
    std::array<char, 4096> drain_{};
    std::size_t drained_ = 0;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string outgoing_;
};

std::string KeyFilePath(const ServerConfig& config) {
    if (!config.keyFile.empty()) {
        return config.keyFile;
    }
    if (config.dataFile == ":memory:" || config.dataFile.empty()) {
        return {};
    }
    return config.dataFile + ".keys";
}

// Raises the descriptor limit as far as allowed and keeps the connections below it, with room
// for the data files and for answering beyond the cap.
std::size_t ConnectionCap(const ServerConfig& config, spdlog::logger& log) {
    constexpr rlim_t kReserve = 256;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    const std::size_t fromLimit = limit.rlim_cur > 2 * kReserve
                                      ? static_cast<std::size_t>(limit.rlim_cur - kReserve)
                                      : static_cast<std::size_t>(limit.rlim_cur / 2);
    const std::size_t cap =
        config.maxConnections == 0 ? fromLimit : std::min(config.maxConnections, fromLimit);
    log.info("descriptor limit {}: up to {} connections, {} per address",
             static_cast<unsigned long long>(limit.rlim_cur), cap, config.maxConnectionsPerAddress);
    return cap;
}

std::unique_ptr<ServerCore> MakeCore(ServerConfig config, const Clock& clock,
                                     std::shared_ptr<spdlog::logger> log) {
    InitCrypto();
    const std::string keyFile = KeyFilePath(config);
    // New keys beside existing data would end every session and every reset code at once.
    std::error_code missing;
    std::error_code noData;
    const bool keysMissingBesideData =
        !keyFile.empty() && !std::filesystem::exists(keyFile, missing) && !missing &&
        std::filesystem::file_size(config.dataFile, noData) > 0 && !noData;
    if (keysMissingBesideData && !config.resetKeys) {
        throw std::runtime_error("the key file " + keyFile +
                                 " is missing beside the existing data " + config.dataFile +
                                 "; new keys would sign everyone out. Restore the key file, or "
                                 "start once with --reset-keys to make new ones on purpose");
    }
    KeyMaterial keys = LoadOrCreateKeyMaterial(keyFile);
    if (keysMissingBesideData) {
        log->warn("new keys were made beside existing data: every session has ended");
    }
    auto storage = std::make_unique<SqliteStorage>(
        config.dataFile, JournalOptions{config.journalCheckpointMs, config.journalLimitBytes});
    return std::make_unique<ServerCore>(std::move(config), clock, std::move(log),
                                        std::move(storage), keys);
}

}  // namespace

class Server::Impl {
public:
    Impl(ServerConfig config, const Clock& clock, std::shared_ptr<spdlog::logger> log)
        : core(MakeCore(std::move(config), clock, std::move(log))),
          handler(*core),
          contexts(MakeContexts(core->config.threads)),
          ioc(*contexts.front()),
          timer(ioc),
          signals(ioc) {
        for (auto& context : contexts) {
            work.push_back(net::make_work_guard(*context));
            mailboxes.push_back(std::make_unique<StreamMailbox>(*context));
        }
    }

    // Where the system shares a port's connections among its listeners, each I/O thread listens
    // and accepts for itself: one thread accepting for all stalls the first requests of a burst
    // of new connections behind it.
    static std::size_t ListenerCount(std::size_t contexts) {
#ifdef __linux__
        return contexts;
#else
        (void)contexts;
        return 1;
#endif
    }

    // One context per thread: a connection stays on its thread, so its handlers need no strand
    // and the threads share no queue.
    static std::vector<std::unique_ptr<net::io_context>> MakeContexts(int threads) {
        std::vector<std::unique_ptr<net::io_context>> made;
        for (int i = 0; i < std::max(1, threads); ++i) {
            made.push_back(std::make_unique<net::io_context>(1));
        }
        return made;
    }

    // With one listener its thread hands the connections round all the threads; with one per
    // thread each keeps its own.
    struct Listener {
        explicit Listener(net::io_context& context) : acceptor(context), pause(context) {}
        tcp::acceptor acceptor;
        net::steady_timer pause;
        std::size_t nextContext = 0;
    };

    std::size_t NextContext(Listener& listener, std::size_t own) {
        return listeners.size() > 1 ? own : listener.nextContext++ % contexts.size();
    }

    std::uint16_t Listen(const tcp::endpoint& first) {
        tcp::endpoint endpoint = first;
        const std::size_t count = ListenerCount(contexts.size());
        for (std::size_t i = 0; i < count; ++i) {
            auto listener = std::make_unique<Listener>(*contexts[i]);
            tcp::acceptor& acceptor = listener->acceptor;
            acceptor.open(endpoint.protocol());
            acceptor.set_option(net::socket_base::reuse_address(true));
#ifdef __linux__
            if (count > 1) {
                acceptor.set_option(
                    net::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true));
            }
#endif
            acceptor.bind(endpoint);
            acceptor.listen(net::socket_base::max_listen_connections);
            // A port the system chose for the first is the one the others share.
            endpoint.port(acceptor.local_endpoint().port());
            listeners.push_back(std::move(listener));
        }
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Accept(*listeners[i], i);
        }
        return endpoint.port();
    }

    // Queued work hands its answers to the I/O context: it must end before the context does.
    ~Impl() {
        handler.Game().StopCommits();
        core->passwordWork.Stop();
    }

    void Accept(Listener& listener, std::size_t own) {
        const std::size_t context = NextContext(listener, own);
        listener.acceptor.async_accept(
            *contexts[context],
            [this, &listener, own, context](beast::error_code ec, tcp::socket socket) {
                if (ec == net::error::operation_aborted || !listener.acceptor.is_open()) {
                    return;
                }
                if (ec) {
                    // Out of descriptors or memory: retrying at once would spin; give closing
                    // connections a moment first.
                    core->log->warn("accept failed: {}", ec.message());
                    listener.pause.expires_after(std::chrono::milliseconds(100));
                    listener.pause.async_wait([this, &listener, own](beast::error_code waitError) {
                        if (!waitError && !stopping.load()) {
                            Accept(listener, own);
                        }
                    });
                    return;
                }
                // Answers and event frames are small and latency-bound: never hold them back.
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                std::make_shared<HttpSession>(std::move(socket),
                                              SessionEnv{*core, handler, *mailboxes[context]})
                    ->Run();
                Accept(listener, own);
            });
    }

    void ArmTimer() {
        timer.expires_after(std::chrono::milliseconds(core->config.tickMs));
        timer.async_wait([this](beast::error_code ec) {
            if (ec || stopping.load()) {
                return;
            }
            handler.Game().Tick();
            ArmTimer();
        });
    }

    void BeginStop() {
        if (stopping.exchange(true)) {
            return;
        }
        for (auto& listener : listeners) {
            // Each listener is closed on its own thread, where its accept runs.
            net::post(listener->acceptor.get_executor(), [&listener = *listener] {
                beast::error_code ignored;
                listener.acceptor.close(ignored);
                listener.pause.cancel();
            });
        }
        net::post(ioc, [this] {
            timer.cancel();
            signals.cancel();
            core->hub.CancelAll("The server is shutting down");
            for (auto& guard : work) {
                guard.reset();
            }
            auto drain = std::make_shared<net::steady_timer>(ioc);
            drain->expires_after(std::chrono::milliseconds(core->config.shutdownDrainMs));
            drain->async_wait([this, drain](beast::error_code) {
                for (auto& context : contexts) {
                    context->stop();
                }
            });
        });
    }

    std::unique_ptr<ServerCore> core;
    RequestHandler handler;
    std::vector<std::unique_ptr<net::io_context>> contexts;
    // One per context; they go before the contexts, with the streams they hold.
    std::vector<std::unique_ptr<StreamMailbox>> mailboxes;
    // The first context also runs the timers and the signals.
    net::io_context& ioc;
    std::vector<std::unique_ptr<Listener>> listeners;
    net::steady_timer timer;
    net::signal_set signals;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> work;
    std::vector<std::thread> threads;
    std::atomic<bool> stopping{false};
};

Server::Server(ServerConfig config, const Clock& clock, std::shared_ptr<spdlog::logger> log)
    : impl_(std::make_unique<Impl>(std::move(config), clock, std::move(log))) {}

Server::~Server() {
    Stop();
}

std::uint16_t Server::Start() {
    const ServerConfig& config = impl_->core->config;
    const tcp::endpoint endpoint{net::ip::make_address(config.bindAddress), config.port};
    const std::uint16_t port = impl_->Listen(endpoint);
    if (!endpoint.address().is_loopback()) {
        impl_->core->log->warn(
            "serving plain HTTP beyond loopback: tokens and passwords travel in clear unless a "
            "TLS proxy sits in front");
    }
    impl_->core->connections.SetMaxTotal(ConnectionCap(config, *impl_->core->log));
    impl_->ArmTimer();
    for (auto& context : impl_->contexts) {
        impl_->threads.emplace_back([this, &context = *context] {
            for (;;) {
                try {
                    context.run();
                    return;
                } catch (const std::exception& e) {
                    impl_->core->log->error("I/O thread caught: {}", e.what());
                }
            }
        });
    }
    impl_->core->log->info("listening on {}:{}", config.bindAddress, port);
    return port;
}

void Server::StopOnSignals() {
    impl_->signals.add(SIGINT);
    impl_->signals.add(SIGTERM);
    impl_->signals.async_wait([this](beast::error_code ec, int signal) {
        if (!ec) {
            impl_->core->log->info("signal {}: stopping", signal);
            RequestStop();
        }
    });
}

void Server::RequestStop() {
    if (impl_->threads.empty()) {
        return;
    }
    impl_->BeginStop();
}

void Server::Wait() {
    for (auto& thread : impl_->threads) {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        }
    }
}

void Server::Tick() {
    impl_->handler.Game().Tick();
}

ServerCore& Server::Core() {
    return *impl_->core;
}

RequestHandler& Server::Handler() {
    return impl_->handler;
}

}  // namespace zumbra::server
