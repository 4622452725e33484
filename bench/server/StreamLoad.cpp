// Load driver for zumbra-server's inbox event streams, against a spawned server process on
// loopback:
//   --mode relay: N open streams, M matches whose masters send moves at once; reports the latency
//                 from sending "match/makeMove/" to the opponent's event arriving on its stream.
//   --mode idle:  N idle open streams; reports the server's resident memory.
// --sign-ups K runs K clients signing up over and over during the relay (the latency under
// password hashing); the journal's peak size is sampled throughout. --server-args passes more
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
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

struct User {
    std::string uid;
    std::string token;
};

class ServerProcess {
public:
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
        if (!olderServer) {
            // The driver's accounts all come from one address; sign-ups are paced by the driver.
            for (const char* flag : {"--anonymous-per-address", "--sign-ups-per-address",
                                     "--accounts-per-second", "--max-connections-per-address"}) {
                args.emplace_back(flag);
                args.emplace_back("1000000000");
            }
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + binary);
        }
        posix_spawn_file_actions_destroy(&actions);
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
        port = static_cast<std::uint16_t>(std::stoi(line.substr(13)));
    }
    ~ServerProcess() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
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

    std::uint16_t port = 0;

private:
    pid_t pid_ = -1;
};

// One keep-alive HTTP connection for sequential requests.
class Connection {
public:
    explicit Connection(std::uint16_t port) : stream_(ioc_) {
        stream_.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        stream_.socket().set_option(tcp::no_delay(true));
    }
    nlohmann::json Call(http::verb verb, const std::string& target, const std::string& token = {},
                        const std::string& body = {}) {
        http::request<http::string_body> request{verb, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!token.empty()) {
            request.set(http::field::authorization, "Bearer " + token);
        }
        request.body() = body;
        request.prepare_payload();
        http::write(stream_, request);
        http::response<http::string_body> response;
        http::read(stream_, buffer_, response);
        return nlohmann::json::parse(response.body(), nullptr, false);
    }

private:
    net::io_context ioc_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
};

// Reads one event stream asynchronously and records move latencies.
class StreamClient : public std::enable_shared_from_this<StreamClient> {
public:
    StreamClient(net::io_context& ioc, std::uint16_t port, User user, std::atomic<int>& connected,
                 std::function<void()> onConnected, std::vector<double>& latencies,
                 std::mutex& latencyMutex)
        : socket_(ioc),
          port_(port),
          user_(std::move(user)),
          connected_(connected),
          onConnected_(std::move(onConnected)),
          latencies_(latencies),
          latencyMutex_(latencyMutex) {}

    void Start() {
        socket_.async_connect(
            tcp::endpoint(net::ip::make_address("127.0.0.1"), port_),
            [self = shared_from_this()](beast::error_code ec) {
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
    void Read() {
        socket_.async_read_some(net::buffer(chunk_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) {
                                        return;
                                    }
                                    self->buffer_.append(self->chunk_.data(), n);
                                    self->Parse();
                                    self->Read();
                                });
    }

    void Parse() {
        if (!headSeen_) {
            const auto end = buffer_.find("\r\n\r\n");
            if (end == std::string::npos) {
                return;
            }
            headSeen_ = true;
            buffer_.erase(0, end + 4);
            connected_.fetch_add(1);
            onConnected_();
        }
        for (;;) {
            const auto end = buffer_.find("\n\n");
            if (end == std::string::npos) {
                return;
            }
            const std::string frame = buffer_.substr(0, end);
            buffer_.erase(0, end + 2);
            const auto marker = frame.find("\"moveList\":\"t");
            if (marker != std::string::npos) {
                const std::int64_t sent = std::stoll(frame.substr(marker + 13));
                const double ms = static_cast<double>(NowNs() - sent) / 1e6;
                std::lock_guard lock(latencyMutex_);
                latencies_.push_back(ms);
            }
        }
    }

    tcp::socket socket_;
    std::uint16_t port_;
    User user_;
    std::atomic<int>& connected_;
    std::function<void()> onConnected_;
    std::vector<double>& latencies_;
    std::mutex& latencyMutex_;
    std::string request_;
    std::string buffer_;
    std::array<char, 4096> chunk_{};
    bool headSeen_ = false;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "relay";
    std::string binary = ZUMBRA_SERVER_EXECUTABLE;
    int streams = 1000;
    int matches = 200;
    int moves = 50;
    int intervalMs = 20;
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
    app.add_option("--interval-ms", intervalMs, "pause between a match's moves (relay)")
        ->capture_default_str();
    app.add_option("--server-threads", serverThreads, "server I/O threads")->capture_default_str();
    app.add_option("--client-threads", clientThreads, "threads reading the streams")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    matches = std::min(matches, streams / 2);

    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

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
        // The journal's size, sampled for its peak while the load runs.
        std::atomic<bool> sampling{true};
        std::atomic<std::uintmax_t> peakJournal{0};
        std::thread sampler([&] {
            while (sampling.load()) {
                std::error_code ec;
                const auto size = std::filesystem::file_size(dir / "load.db-wal", ec);
                if (!ec && size > peakJournal.load()) {
                    peakJournal.store(size);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        const long rssStart = server.RssKb();
        std::vector<User> users;
        {
            Connection connection(server.port);
            for (int i = 0; i < streams; ++i) {
                const auto answer =
                    connection.Call(http::verb::post, "/auth/v1/signInAnonymously", {}, "{}");
                users.push_back(User{answer["uid"], answer["idToken"]});
            }
        }
        net::io_context ioc;
        std::atomic<int> connected{0};
        std::vector<double> latencies;
        std::mutex latencyMutex;
        std::atomic<int> next{0};
        std::function<void()> connectNext;
        connectNext = [&] {
            const int i = next.fetch_add(1);
            if (i >= streams) {
                return;
            }
            std::make_shared<StreamClient>(ioc, server.port, users[static_cast<std::size_t>(i)],
                                           connected, connectNext, latencies, latencyMutex)
                ->Start();
        };
        for (int i = 0; i < 256; ++i) {
            net::post(ioc, connectNext);
        }
        std::vector<std::thread> ioThreads;
        auto guard = net::make_work_guard(ioc);
        for (int i = 0; i < clientThreads; ++i) {
            ioThreads.emplace_back([&] { ioc.run(); });
        }
        const auto openStart = Clock::now();
        while (connected.load() < streams && Clock::now() - openStart < std::chrono::seconds(120)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::printf("open streams: %d in %.1f s\n", connected.load(),
                    std::chrono::duration<double>(Clock::now() - openStart).count());
        if (mode == "idle") {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::printf("server RSS: %.1f MB with %d idle streams (%.1f MB before)\n",
                        static_cast<double>(server.RssKb()) / 1024.0, connected.load(),
                        static_cast<double>(rssStart) / 1024.0);
        } else {
            struct Match {
                std::string id;
                User master;
            };
            std::vector<Match> paired;
            {
                Connection connection(server.port);
                for (int m = 0; m < matches; ++m) {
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
            std::atomic<int> failed{0};
            std::atomic<bool> relaying{true};
            std::atomic<int> signedUp{0};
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
                        std::this_thread::sleep_for(std::chrono::microseconds(
                            static_cast<std::int64_t>(1e6 * signUps / signUpRate)));
                    }
                });
            }
            std::vector<std::thread> senders;
            const auto runStart = Clock::now();
            for (std::size_t index = 0; index < paired.size(); ++index) {
                // Spread the matches over the interval, as independent players would be, rather
                // than have all of them move in the same millisecond.
                const auto offset =
                    std::chrono::microseconds(static_cast<std::int64_t>(index) * intervalMs * 1000 /
                                              static_cast<std::int64_t>(paired.size()));
                senders.emplace_back([&, match = paired[index], offset] {
                    Connection connection(server.port);
                    std::this_thread::sleep_for(offset);
                    for (int k = 0; k < moves; ++k) {
                        const std::string target = "/game/match/makeMove/" + match.id + "/" +
                                                   match.master.uid + "/?moveList=t" +
                                                   std::to_string(NowNs());
                        const auto answer =
                            connection.Call(http::verb::get, target, match.master.token);
                        if (answer.value("isDone", false) != true) {
                            failed.fetch_add(1);
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
                    }
                });
            }
            for (auto& t : senders) {
                t.join();
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - runStart).count();
            relaying.store(false);
            for (auto& t : signUpClients) {
                t.join();
            }
            if (signUps > 0) {
                std::printf("sign-ups meanwhile: %d accounts created (%.1f/s), %d refused\n",
                            signedUp.load(), signedUp.load() / seconds, signUpsRefused.load());
            }
            const std::size_t expected = static_cast<std::size_t>(matches * moves - failed.load());
            const auto waitStart = Clock::now();
            for (;;) {
                {
                    std::lock_guard lock(latencyMutex);
                    if (latencies.size() >= expected) {
                        break;
                    }
                }
                if (Clock::now() - waitStart > std::chrono::seconds(10)) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::lock_guard lock(latencyMutex);
            std::printf("relayed %zu of %d moves (%d not done) in %.1f s, %.0f moves/s\n",
                        latencies.size(), matches * moves, failed.load(), seconds,
                        static_cast<double>(latencies.size()) / seconds);
            std::printf("latency ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n",
                        Percentile(latencies, 0.50), Percentile(latencies, 0.90),
                        Percentile(latencies, 0.99), Percentile(latencies, 1.0));
        }
        sampling.store(false);
        sampler.join();
        std::printf("journal peak: %.1f MB\n", static_cast<double>(peakJournal.load()) / 1e6);
        guard.reset();
        ioc.stop();
        for (auto& t : ioThreads) {
            t.join();
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
