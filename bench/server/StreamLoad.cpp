// Load driver for zumbra-server's inbox event streams, against a spawned server process on
// loopback:
//   --mode relay: N open streams, M matches whose masters send moves at an offered rate in all;
//                 reports the latency from sending "match/makeMove/" to the opponent's event
//                 arriving on its stream, the answers' latency, and the CPU both sides used.
//   --mode idle:  N idle open streams; reports the server's resident memory.
// Everything runs asynchronously on a few client threads, one I/O context each, so the driver
// can offer far more moves than the server takes. --sign-ups K runs K clients signing up over
// and over during the relay (the latency under password hashing); the journal's peak size is
// sampled throughout, and from the start of the relay on its own. --server-args passes more
// flags to the server.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Steady clock readings mean something only as differences. Stamps are written and read back in
// this same process, so the subtraction in StreamClient holds even though the move went through
// the server.
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    file >> one;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", one);
    return text;
}

// A move list must name cards, so the send time travels as digits in base 40, one card each
// ("Card_<category>_<value>"): eleven cards hold some 13 years of the steady clock.
constexpr int kStampCards = 11;

// Writes the lowest base-40 digit first and always eleven cards, padding with zero digits. 85 ns
// is 2 × 40 + 5, so the text starts with "Card_0_6,Card_0_3" and nine times "Card_0_1" follow. The
// value part runs from 1 to 10, hence the added one.
std::string StampMove(std::int64_t ns) {
    std::string text;
    for (int i = 0; i < kStampCards; ++i) {
        const int digit = static_cast<int>(ns % 40);
        ns /= 40;
        if (i > 0) {
            text += ',';
        }
        text += "Card_" + std::to_string(digit / 10) + "_" + std::to_string(digit % 10 + 1);
    }
    return text;
}

// The reverse of StampMove. It reads exactly eleven cards and ignores what follows them, so the
// caller may pass the rest of a whole event. Text of another shape gives no value, and the event
// is then not counted as a relayed move.
std::optional<std::int64_t> ReadStamp(std::string_view moves) {
    std::int64_t ns = 0;
    std::int64_t scale = 1;
    for (int i = 0; i < kStampCards; ++i) {
        if (!moves.starts_with("Card_") || moves.size() < 8) {
            return std::nullopt;
        }
        const int category = moves[5] - '0';
        int value = 0;
        // The category is the single character at index 5 and the value starts at index 7.
        // from_chars stops at the first character that is not a digit, which handles values of one
        // or two digits, such as the 10 in "Card_3_10" for digit 39.
        const auto [end, error] =
            std::from_chars(moves.data() + 7, moves.data() + moves.size(), value);
        if (error != std::errc()) {
            return std::nullopt;
        }
        // Undoes the split into category and value: "Card_0_6" adds 5 × 1, then "Card_0_3" adds 2
        // × 40, which makes 85 again.
        ns += scale * (category * 10 + value - 1);
        scale *= 40;
        moves.remove_prefix(static_cast<std::size_t>(end - moves.data()));
        if (!moves.empty() && moves.front() == ',') {
            moves.remove_prefix(1);
        }
    }
    return ns;
}

struct User {
    std::string uid;
    std::string token;
};

class ServerProcess {
public:
    // Spawns the server with its standard output on a pipe and blocks until the first line names
    // the port. The limits on requests, inboxes and streams are set high so that the run measures
    // the server's work and not its refusals.
    ServerProcess(const std::string& binary, const std::filesystem::path& data, int threads,
                  const std::vector<std::string>& extra, bool olderServer) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {binary,
                                         "--port",
                                         "0",
                                         "--data",
                                         data.string(),
                                         "--threads",
                                         std::to_string(threads),
                                         "--log-level",
                                         "warn",
                                         "--user-rate",
                                         "1000000000",
                                         "--user-burst",
                                         "1000000000",
                                         "--max-inbox",
                                         "1000000",
                                         "--max-streams",
                                         "20000"};
        // An older server is started without these flags, which it does not know.
        if (!olderServer) {
            // The driver's accounts all come from one address; sign-ups are paced by the driver.
            for (const char* flag : {"--anonymous-per-address", "--sign-ups-per-address",
                                     "--accounts-per-second", "--max-connections-per-address"}) {
                args.emplace_back(flag);
                args.emplace_back("1000000000");
            }
        }
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, so args must be complete before this loop
        // and stay untouched until the spawn. The closing null pointer marks the end of the list
        // for posix_spawn.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + binary);
        }
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, the child holds the only one. If it exits before
        // printing, the read returns 0 and the loop ends with an incomplete line instead of
        // hanging.
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        close(out[0]);
        if (line.rfind("listening on ", 0) != 0) {
            throw std::runtime_error("server did not start");
        }
        // 13 is the length of "listening on ", so "listening on 40123" gives 40123. The port is
        // known only now because the server was started with port 0 and the system picked a free
        // one.
        port = static_cast<std::uint16_t>(std::stoi(line.substr(13)));
    }
    // Asks the server to end and waits for it without a time limit. main relies on this: it
    // deletes the database folder only after the block that holds this object has closed.
    ~ServerProcess() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The line reads like "VmRSS:   20480 kB"; stol skips the blanks and stops before the unit,
    // giving 20480. If the file or the line is missing, as after the process has ended, the result
    // is -1.
    long RssKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        return -1;
    }
    // User and system time the server has used, in seconds.
    double CpuSeconds() const { return StatCpuSeconds("/proc/" + std::to_string(pid_)); }
    // Works for a process folder and for a thread's folder under task alike, since both hold a
    // stat file of the same layout. The times are counted in clock ticks: 150 user and 50 system
    // ticks at 100 per second give 2.0 seconds.
    static double StatCpuSeconds(const std::filesystem::path& procDir) {
        std::ifstream stat(procDir / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The second field is the program's name in parentheses and may itself hold blanks or
        // parentheses. Cutting after the last ")" and the blank behind it leaves text that splits
        // cleanly, beginning with field 3.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        // The count starts at 3 to match the numbering of the proc manual, where 14 is user time
        // and 15 is system time.
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14 || i == 15) {
                ticks += std::stod(field);
            }
        }
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // User and system time of each of the server's threads, in seconds, by thread id.
    std::map<long, double> ThreadCpuSeconds() const {
        std::map<long, double> seconds;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
            seconds[std::stol(task.path().filename().string())] = StatCpuSeconds(task.path());
        }
        return seconds;
    }
    pid_t Pid() const { return pid_; }

    std::uint16_t port = 0;

private:
    pid_t pid_ = -1;
};

// Covers all threads of the driver, the lanes as well as the sampler and the sign-up clients.
double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One keep-alive HTTP connection for sequential blocking requests (setting up, sign-ups).
class Connection {
public:
    explicit Connection(std::uint16_t port) : stream_(ioc_) {
        stream_.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        stream_.socket().set_option(tcp::no_delay(true));
    }
    // Sends one request and blocks until its whole answer is in, so a Connection must not be
    // shared between threads. An answer that is not JSON comes back as a discarded value instead
    // of an exception; a failed write or read does throw.
    nlohmann::json Call(http::verb verb, const std::string& target, const std::string& token = {},
                        const std::string& body = {}) {
        http::request<http::string_body> request{verb, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!token.empty()) {
            request.set(http::field::authorization, "Bearer " + token);
        }
        request.body() = body;
        // Sets the content length from the body, so it has to come after the body is filled in.
        request.prepare_payload();
        http::write(stream_, request);
        http::response<http::string_body> response;
        // The buffer is a member because a read may take in more than one answer's bytes; what is
        // left over belongs to the next call on this connection.
        http::read(stream_, buffer_, response);
        return nlohmann::json::parse(response.body(), nullptr, false);
    }

private:
    net::io_context ioc_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
};

// One client thread: its own I/O context, and the figures of the connections it runs, which
// only it touches until the run is over.
struct Lane {
    net::io_context ioc{1};
    std::vector<double> relayMs;
    std::vector<double> answerMs;
};

// Counters written by all lanes and polled by main while they run, hence atomic. They tell main
// when to go on, while the latencies themselves stay in each Lane's own vectors.
struct Tally {
    std::atomic<int> connected{0};
    std::atomic<std::size_t> relayed{0};
    std::atomic<std::size_t> sent{0};
    std::atomic<std::size_t> notDone{0};
    std::atomic<std::size_t> late{0};
    std::atomic<int> sendersDone{0};
    std::atomic<int> streamsLost{0};
};

// Reads one event stream and records move latencies.
class StreamClient : public std::enable_shared_from_this<StreamClient> {
public:
    StreamClient(Lane& lane, std::uint16_t port, User user, Tally& tally,
                 std::function<void()> onConnected)
        : lane_(lane),
          socket_(lane.ioc),
          port_(port),
          user_(std::move(user)),
          tally_(tally),
          onConnected_(std::move(onConnected)) {}

    // Each pending operation holds a shared pointer to the client, so it lives as long as a read
    // is outstanding and needs no owner elsewhere. The request text is a member because it must
    // stay in place until the write has finished.
    void Start() {
        socket_.async_connect(
            tcp::endpoint(net::ip::make_address("127.0.0.1"), port_),
            [self = shared_from_this()](beast::error_code ec) {
                // The callback runs on failure too, because it is what starts the next stream;
                // without it each failed connection would end one of the parallel chains of
                // connects.
                if (ec) {
                    std::fprintf(stderr, "connect failed: %s\n", ec.message().c_str());
                    self->onConnected_();
                    return;
                }
                self->request_ = "GET /db/v1/listen?path=messages%2F" + self->user_.uid +
                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                 self->user_.token + "\r\n\r\n";
                net::async_write(self->socket_, net::buffer(self->request_),
                                 [self](beast::error_code, std::size_t) { self->Read(); });
            });
    }

private:
    // Handles one chunk, then asks for the next, so at most one read is pending and chunk_ is
    // never overwritten while it is being parsed. An error ends the loop, and it counts as a lost
    // stream only if the response head had arrived.
    void Read() {
        socket_.async_read_some(net::buffer(chunk_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) {
                                        if (self->headSeen_) {
                                            self->tally_.streamsLost.fetch_add(1);
                                        }
                                        return;
                                    }
                                    self->buffer_.append(self->chunk_.data(), n);
                                    self->Parse();
                                    self->Read();
                                });
    }

    // Chunks break anywhere, so the text is gathered in buffer_ and only complete pieces are used.
    // The head comes first, up to its blank line; its arrival counts the stream as open and starts
    // the next one. After that, every double line feed closes an event.
    void Parse() {
        if (!headSeen_) {
            const auto end = buffer_.find("\r\n\r\n");
            if (end == std::string::npos) {
                return;
            }
            headSeen_ = true;
            buffer_.erase(0, end + 4);
            tally_.connected.fetch_add(1);
            onConnected_();
        }
        std::size_t begin = 0;
        for (;;) {
            // With "A\n\nB\n\nC" in the buffer, begin moves from 0 to 3 to 6: A and B are handled
            // and C waits for the rest of its event.
            const auto end = buffer_.find("\n\n", begin);
            if (end == std::string::npos) {
                break;
            }
            const std::string_view frame(buffer_.data() + begin, end - begin);
            begin = end + 2;
            constexpr std::string_view kMarker = "\"moveList\":\"";
            const auto marker = frame.find(kMarker);
            // Events without a move list, whatever else the stream carries, are passed over and
            // not counted.
            if (marker == std::string_view::npos) {
                continue;
            }
            if (const auto sent = ReadStamp(frame.substr(marker + kMarker.size()))) {
                // Measured from just before the request was written to the parsing of the event,
                // so it includes the time the bytes waited for this lane's thread as well as the
                // server's work.
                lane_.relayMs.push_back(static_cast<double>(NowNs() - *sent) / 1e6);
                tally_.relayed.fetch_add(1, std::memory_order_relaxed);
            }
        }
        // Removing all finished events in one go moves the remaining text once per chunk and not
        // once per event.
        buffer_.erase(0, begin);
    }

    Lane& lane_;
    tcp::socket socket_;
    std::uint16_t port_;
    User user_;
    Tally& tally_;
    std::function<void()> onConnected_;
    std::string request_;
    std::string buffer_;
    std::array<char, 4096> chunk_{};
    bool headSeen_ = false;
};

struct Match {
    std::string id;
    User master;
};

// A match's master: sends its moves on one keep-alive connection, each when it is due (or at
// once when the previous answer came late), one at a time as the app does.
class MoveSender : public std::enable_shared_from_this<MoveSender> {
public:
    MoveSender(Lane& lane, std::uint16_t port, Match match, int moves, Clock::duration interval,
               Clock::time_point first, Tally& tally)
        : lane_(lane),
          stream_(lane.ioc),
          timer_(lane.ioc),
          port_(port),
          match_(std::move(match)),
          moves_(moves),
          interval_(interval),
          first_(first),
          tally_(tally) {}

    // A sender adds to sendersDone on each path by which it ends: here when the connection fails,
    // in Schedule after the last move, and in Fail. main waits for that count to reach the number
    // of matches, so a new way out must add to it as well.
    void Start() {
        stream_.async_connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_),
                              [self = shared_from_this()](beast::error_code ec) {
                                  if (ec) {
                                      std::fprintf(stderr, "sender connect failed: %s\n",
                                                   ec.message().c_str());
                                      self->tally_.sendersDone.fetch_add(1);
                                      return;
                                  }
                                  self->stream_.socket().set_option(tcp::no_delay(true));
                                  self->Schedule();
                              });
    }

private:
    void Schedule() {
        if (sent_ == moves_) {
            tally_.sendersDone.fetch_add(1);
            return;
        }
        // Due times are counted from the start and not from the last answer, so one slow answer
        // does not shift the later moves. At an interval of 50 ms move 3 is due 150 ms after
        // first_; if the answer to move 2 arrives at 160 ms, move 3 goes out at once and counts as
        // late.
        const auto due = first_ + interval_ * sent_;
        if (due <= Clock::now()) {
            if (sent_ > 0 && Clock::now() - due > std::chrono::milliseconds(1)) {
                tally_.late.fetch_add(1, std::memory_order_relaxed);
            }
            Send();
            return;
        }
        // The timer's handler checks the error code so that a cancelled wait does not send a move
        // early.
        timer_.expires_at(due);
        timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) {
                self->Send();
            }
        });
    }

    // The stamp in the move list and the start of the answer latency are the same reading, so both
    // figures begin at the same instant. That is the moment of sending, not the due time; a sender
    // that falls behind shows up in the late count instead.
    void Send() {
        const std::int64_t sentNs = NowNs();
        request_ = {http::verb::get,
                    "/game/match/makeMove/" + match_.id + "/" + match_.master.uid +
                        "/?moveList=" + StampMove(sentNs),
                    11};
        request_.set(http::field::host, "127.0.0.1");
        request_.set(http::field::authorization, "Bearer " + match_.master.token);
        // As the app does: a resend would carry the same id and not be relayed twice.
        request_.set("X-Request-Id", "r" + std::to_string(sent_) + "x" + match_.id.substr(1, 12));
        // The read expects an empty message, so the previous answer is cleared before the next one
        // is received.
        response_ = {};
        http::async_write(stream_, request_,
                          [self = shared_from_this(), sentNs](beast::error_code ec, std::size_t) {
                              if (ec) {
                                  self->Fail(ec);
                                  return;
                              }
                              self->Receive(sentNs);
                          });
    }

    // Schedule is called only after the answer has been read completely, which keeps one request
    // at a time on the connection and lets the request, response and buffer members be used again
    // for every move.
    void Receive(std::int64_t sentNs) {
        http::async_read(
            stream_, buffer_, response_,
            [self = shared_from_this(), sentNs](beast::error_code ec, std::size_t) {
                if (ec) {
                    self->Fail(ec);
                    return;
                }
                self->lane_.answerMs.push_back(static_cast<double>(NowNs() - sentNs) / 1e6);
                // An answer without this text is still counted as sent and the match moves on.
                // main subtracts these moves when it works out how many events to wait for.
                if (self->response_.body().find("\"isDone\":true") == std::string::npos) {
                    self->tally_.notDone.fetch_add(1, std::memory_order_relaxed);
                }
                self->tally_.sent.fetch_add(1, std::memory_order_relaxed);
                ++self->sent_;
                self->Schedule();
            });
    }

    // Gives up the match: its remaining moves are not sent, but the sender is counted as done so
    // that main does not wait for it for ever.
    void Fail(beast::error_code ec) {
        std::fprintf(stderr, "sender failed after %d moves: %s\n", sent_, ec.message().c_str());
        tally_.sendersDone.fetch_add(1);
    }

    Lane& lane_;
    beast::tcp_stream stream_;
    net::steady_timer timer_;
    std::uint16_t port_;
    Match match_;
    int moves_;
    Clock::duration interval_;
    Clock::time_point first_;
    Tally& tally_;
    int sent_ = 0;
    http::request<http::empty_body> request_;
    http::response<http::string_body> response_;
    beast::flat_buffer buffer_;
};

// Expects ascending values and takes the element at p × (n - 1), rounded down, without
// interpolating. With 1000 values p = 0.99 gives index 989, and p = 1.0 the last one, the maximum.
// No values give 0.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Takes the values by copy because it sorts them; the caller's vector keeps its order.
void PrintLatencies(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%s ms: p50 %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  max %.3f\n", what,
                Percentile(values, 0.50), Percentile(values, 0.90), Percentile(values, 0.99),
                Percentile(values, 0.999), Percentile(values, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "relay";
    std::string binary = ZUMBRA_SERVER_EXECUTABLE;
    int streams = 1000;
    int matches = 500;
    int moves = 100;
    double rate = 10'000;
    int serverThreads = 4;
    int clientThreads = 4;
    int signUps = 0;
    double signUpRate = 20;
    bool olderServer = false;
    std::string serverArgs;
    CLI::App app{"zumbra-server stream load driver"};
    app.add_option("--sign-ups", signUps, "clients signing up over and over during the relay")
        ->capture_default_str();
    app.add_option("--sign-up-rate", signUpRate,
                   "sign-ups per second of all the clients together (the server's default limit)")
        ->capture_default_str();
    app.add_option("--server-args", serverArgs, "more server flags, separated by blanks");
    app.add_flag("--older-server", olderServer, "the server predates the account limits");
    app.add_option("--mode", mode, "relay or idle")->capture_default_str();
    app.add_option("--server", binary, "zumbra-server executable")->capture_default_str();
    app.add_option("--streams", streams, "open event streams")->capture_default_str();
    app.add_option("--matches", matches, "matches moving at once (relay)")->capture_default_str();
    app.add_option("--moves", moves, "moves per match (relay)")->capture_default_str();
    app.add_option("--rate", rate,
                   "moves per second offered in all (relay); 0: each master sends its next move "
                   "as soon as the last is answered")
        ->capture_default_str();
    app.add_option("--server-threads", serverThreads, "server I/O threads")->capture_default_str();
    app.add_option("--client-threads", clientThreads, "driver threads")->capture_default_str();
    // Returns from main for wrong arguments and for the help text, before any folder or process
    // has been made.
    CLI11_PARSE(app, argc, argv);
    // A match takes two users, each with a stream of its own, so 1000 streams allow at most 500
    // matches.
    matches = std::min(matches, streams / 2);
    clientThreads = std::max(1, clientThreads);

    // Every stream and sender needs a descriptor, so the soft limit is raised to the hard one.
    // This must come before the server is started, since a child process inherits the limits and
    // needs as many descriptors at its end.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    // The process id in the name keeps drivers that run side by side out of each other's
    // databases.
    const auto dir =
        std::filesystem::temp_directory_path() / ("zumbra-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::vector<std::string> extra;
        {
            std::istringstream words(serverArgs);
            for (std::string word; words >> word;) {
                extra.push_back(word);
            }
        }
        ServerProcess server(binary, dir / "load.db", serverThreads, extra, olderServer);
        std::printf("server pid %d\n", static_cast<int>(server.Pid()));
        std::fflush(stdout);
        // The journal's size, sampled for its peak while the load runs.
        std::atomic<bool> sampling{true};
        std::atomic<std::uintmax_t> peakJournal{0};
        // Sampled again from the start of the relay: the set-up's sign-ins write a lot too.
        std::atomic<std::uintmax_t> peakJournalRelay{0};
        std::thread sampler([&] {
            while (sampling.load()) {
                // While the journal file does not exist, file_size reports an error through this
                // code and the sample is skipped.
                std::error_code ec;
                const auto size = std::filesystem::file_size(dir / "load.db-wal", ec);
                if (!ec && size > peakJournal.load()) {
                    peakJournal.store(size);
                }
                if (!ec && size > peakJournalRelay.load()) {
                    peakJournalRelay.store(size);
                }
                // A peak shorter than these 50 ms can fall between two samples and go unseen.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        // Read before any account or stream exists, as the base for the idle report.
        const long rssStart = server.RssKb();
        std::vector<User> users;
        {
            // Accounts are made one after the other on a single connection, and user i later opens
            // stream i. The list is complete before any lane thread starts, so the lanes can read
            // it without a lock.
            Connection connection(server.port);
            for (int i = 0; i < streams; ++i) {
                const auto answer =
                    connection.Call(http::verb::post, "/auth/v1/signInAnonymously", {}, "{}");
                users.push_back(User{answer["uid"], answer["idToken"]});
            }
        }
        std::vector<std::unique_ptr<Lane>> lanes;
        for (int i = 0; i < clientThreads; ++i) {
            lanes.push_back(std::make_unique<Lane>());
        }
        // Without a guard, a lane's run() would return as soon as it had no work pending, here
        // even before the first stream is posted to it.
        std::vector<net::executor_work_guard<net::io_context::executor_type>> guards;
        std::vector<std::thread> laneThreads;
        for (auto& lane : lanes) {
            guards.push_back(net::make_work_guard(lane->ioc));
            laneThreads.emplace_back([&ioc = lane->ioc] { ioc.run(); });
        }
        Tally tally;
        std::atomic<int> next{0};
        // Declared before it is assigned because the function passes itself on as the callback of
        // the stream it starts.
        std::function<void()> connectNext;
        connectNext = [&] {
            // Runs on whichever lane has just opened a stream, so the next index is drawn
            // atomically and no user is taken twice. Stream i goes to lane i modulo the number of
            // lanes, which spreads them evenly.
            const int i = next.fetch_add(1);
            if (i >= streams) {
                return;
            }
            Lane& lane = *lanes[static_cast<std::size_t>(i) % lanes.size()];
            std::make_shared<StreamClient>(lane, server.port, users[static_cast<std::size_t>(i)],
                                           tally, connectNext)
                ->Start();
        };
        // Starts 256 chains, each opening its next stream when the last one has answered or failed
        // to connect. This limits how many connections are being set up at once, however many
        // streams were asked for.
        for (int i = 0; i < 256; ++i) {
            net::post(lanes[static_cast<std::size_t>(i) % lanes.size()]->ioc, connectNext);
        }
        const auto openStart = Clock::now();
        // Streams that failed to connect are never counted, so the wait can run its full 120
        // seconds; the run then goes on with those that are open.
        while (tally.connected.load() < streams &&
               Clock::now() - openStart < std::chrono::seconds(120)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::printf("open streams: %d in %.1f s\n", tally.connected.load(),
                    std::chrono::duration<double>(Clock::now() - openStart).count());
        // Only the exact word "idle" selects this branch; any other mode runs the relay.
        if (mode == "idle") {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::printf("server RSS: %.1f MB with %d idle streams (%.1f MB before)\n",
                        static_cast<double>(server.RssKb()) / 1024.0, tally.connected.load(),
                        static_cast<double>(rssStart) / 1024.0);
        } else {
            std::vector<Match> paired;
            {
                Connection connection(server.port);
                for (int m = 0; m < matches; ++m) {
                    // Users 2m and 2m + 1 search right after each other on the same connection,
                    // the second only when the first has its answer. The match id is taken from
                    // the second answer, when both are in, and the first user becomes the one who
                    // sends the moves.
                    const User& first = users[static_cast<std::size_t>(2 * m)];
                    const User& second = users[static_cast<std::size_t>(2 * m + 1)];
                    connection.Call(http::verb::get,
                                    "/game/matchmake/simpleSearch/?playerId=" + first.uid,
                                    first.token);
                    const auto answer = connection.Call(
                        http::verb::get, "/game/matchmake/simpleSearch/?playerId=" + second.uid,
                        second.token);
                    paired.push_back(Match{answer["matchRequest"]["matchId"], first});
                }
            }
            // The set-up's own writes are folded back before the relay starts, as they would be
            // on a server that has been running for a while.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::atomic<bool> relaying{true};
            std::atomic<int> signedUp{0};
            // Any answer without a "uid" counts here, including one that was not JSON.
            std::atomic<int> signUpsRefused{0};
            std::vector<std::thread> signUpClients;
            for (int k = 0; k < signUps; ++k) {
                signUpClients.emplace_back([&, k] {
                    Connection connection(server.port);
                    for (int n = 0; relaying.load(); ++n) {
                        const auto answer = connection.Call(
                            http::verb::post, "/auth/v1/signUp", {},
                            nlohmann::json{{"email", "load" + std::to_string(k) + "-" +
                                                         std::to_string(n) + "@example.com"},
                                           {"password", "load-secret"}}
                                .dump());
                        (answer.contains("uid") ? signedUp : signUpsRefused).fetch_add(1);
                        // Shares the rate between the clients: 4 clients at 20 per second sleep
                        // 200 ms each. The time the answer took comes on top, so the real rate
                        // stays below the one asked for, and the report prints what was reached.
                        std::this_thread::sleep_for(std::chrono::microseconds(
                            static_cast<std::int64_t>(1e6 * signUps / signUpRate)));
                    }
                });
            }
            // Each match moves every `interval`; the matches are spread over it, as independent
            // players would be, rather than all moving in the same millisecond.
            const auto interval =
                rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(static_cast<double>(matches) / rate))
                         : Clock::duration::zero();
            // All starting values are taken here, after the set-up and right before the first
            // move, so that the differences below cover the relay alone.
            const std::string loadBefore = LoadAverage();
            const double serverCpuStart = server.CpuSeconds();
            const auto threadCpuStart = server.ThreadCpuSeconds();
            std::error_code journalError;
            const auto journalAtStart =
                std::filesystem::file_size(dir / "load.db-wal", journalError);
            // Drops what the sampler recorded during the set-up; from here on it gathers the
            // relay's own peak.
            peakJournalRelay.store(0);
            const double ownCpuStart = OwnCpuSeconds();
            const auto runStart = Clock::now();
            for (std::size_t index = 0; index < paired.size(); ++index) {
                // Multiplies before dividing to keep the precision. With 500 matches at 10,000
                // moves per second the interval is 50 ms, and match 100 starts 50 × 100 / 500 = 10
                // ms after the first.
                const auto first = runStart + interval * static_cast<std::int64_t>(index) /
                                                  static_cast<std::int64_t>(paired.size());
                Lane& lane = *lanes[index % lanes.size()];
                // Posting makes the sender start on the thread of its lane, the only one that may
                // touch the lane's figures. The match, the start time and the lane's address are
                // captured by value because the loop moves on before the handler runs.
                net::post(lane.ioc, [&, match = paired[index], first, target = &lane] {
                    std::make_shared<MoveSender>(*target, server.port, match, moves, interval,
                                                 first, tally)
                        ->Start();
                });
            }
            // Has no time limit of its own; it ends because each sender reports itself done after
            // its last move or a failure.
            while (tally.sendersDone.load() < static_cast<int>(paired.size())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The time stops with the last answer. The CPU figures and the journal's peak are read
            // next, before the sign-up clients are joined and stray events awaited, so that they
            // belong to nearly the same span.
            const double seconds = std::chrono::duration<double>(Clock::now() - runStart).count();
            const double serverCpu = server.CpuSeconds() - serverCpuStart;
            double busiestThreadCpu = 0;
            // A thread that went from 3.0 to 7.5 seconds counts 4.5. One that began during the
            // relay has no starting value and counts from zero. A busiest thread close to one full
            // core points to a limit that more threads elsewhere would not lift.
            for (const auto& [tid, cpu] : server.ThreadCpuSeconds()) {
                const auto before = threadCpuStart.find(tid);
                busiestThreadCpu = std::max(
                    busiestThreadCpu, cpu - (before == threadCpuStart.end() ? 0 : before->second));
            }
            const std::uintmax_t relayJournal = peakJournalRelay.load();
            const double ownCpu = OwnCpuSeconds() - ownCpuStart;
            relaying.store(false);
            // Each client first finishes its current request and its sleep, so a low sign-up rate
            // can make this join take a while.
            for (auto& t : signUpClients) {
                t.join();
            }
            // Only moves the server reported as done are expected to turn up on a stream.
            const std::size_t expected = tally.sent.load() - tally.notDone.load();
            const auto waitStart = Clock::now();
            // The last events may still be on their way when the last answer is in. The limit of
            // 10 seconds keeps a lost event from blocking the run; it then shows as a gap in the
            // relayed count.
            while (tally.relayed.load() < expected &&
                   Clock::now() - waitStart < std::chrono::seconds(10)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Dropping the guards is not enough, because every open stream still has a read
            // pending that would keep run() going. stop() makes it return regardless of them.
            guards.clear();
            for (auto& lane : lanes) {
                lane->ioc.stop();
            }
            for (auto& t : laneThreads) {
                t.join();
            }
            // The clean-up at the end of the block joins whatever is in this vector, and joining a
            // thread a second time would throw.
            laneThreads.clear();
            // The lanes' vectors are not protected by any lock and may be read only now, after
            // their threads have been joined.
            std::vector<double> relayMs;
            std::vector<double> answerMs;
            for (auto& lane : lanes) {
                relayMs.insert(relayMs.end(), lane->relayMs.begin(), lane->relayMs.end());
                answerMs.insert(answerMs.end(), lane->answerMs.begin(), lane->answerMs.end());
            }
            std::printf("load average %s before, %s after\n", loadBefore.c_str(),
                        LoadAverage().c_str());
            if (signUps > 0) {
                std::printf("sign-ups meanwhile: %d accounts created (%.1f/s), %d refused\n",
                            signedUp.load(), signedUp.load() / seconds, signUpsRefused.load());
            }
            std::printf(
                "offered %.0f moves/s; answered %zu (%zu not done, %zu sent late) in "
                "%.1f s, %.0f moves/s\n",
                rate, tally.sent.load(), tally.notDone.load(), tally.late.load(), seconds,
                static_cast<double>(tally.sent.load()) / seconds);
            std::printf("relayed %zu of %d moves, %.0f moves/s; streams lost %d\n", relayMs.size(),
                        matches * moves, static_cast<double>(relayMs.size()) / seconds,
                        tally.streamsLost.load());
            // CPU seconds divided by elapsed seconds: 6 seconds of CPU in a run of 3 seconds are
            // 2.00 cores. A driver that uses all its client threads is itself the limit, and the
            // latencies then say less about the server.
            std::printf("cores used: server %.2f (its busiest thread %.2f), driver %.2f\n",
                        serverCpu / seconds, busiestThreadCpu / seconds, ownCpu / seconds);
            // 5 seconds of CPU for 100,000 relayed moves are 50 us each. All the server's work in
            // that time is included, password hashing for sign-ups too. With nothing relayed it
            // prints 0 and avoids the division by zero.
            std::printf(
                "server CPU per relayed move: %.1f us\n",
                relayMs.empty() ? 0.0 : 1e6 * serverCpu / static_cast<double>(relayMs.size()));
            // The file keeps the size the set-up gave it until a fold cuts it back to the limit.
            std::printf("journal peak during the relay: %.1f MB (%.1f MB at its start)\n",
                        static_cast<double>(relayJournal) / 1e6,
                        journalError ? 0.0 : static_cast<double>(journalAtStart) / 1e6);
            PrintLatencies("relay latency", relayMs);
            PrintLatencies("answer latency", answerMs);
        }
        // The sampler uses variables of this block, so it has to be joined before the block ends;
        // a thread still joinable when destroyed would end the program.
        sampling.store(false);
        sampler.join();
        std::printf("journal peak of the whole run (set-up included): %.1f MB\n",
                    static_cast<double>(peakJournal.load()) / 1e6);
        // This does the work after an idle run, where the lanes are still going. After a relay
        // they have been stopped and joined, the loops over guards and threads find nothing, and a
        // second stop() changes nothing.
        guards.clear();
        for (auto& lane : lanes) {
            lane->ioc.stop();
        }
        for (auto& t : laneThreads) {
            t.join();
        }
    }
    // Comes after the inner block, whose end has stopped the server, so the database files are no
    // longer in use when they are deleted.
    std::filesystem::remove_all(dir);
    return 0;
}
