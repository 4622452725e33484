/*
 * Kills a real server process with SIGKILL while four threads write to it, then starts a second
 * one on the same data and checks that everything acknowledged is still there. ServerProcess owns
 * the child, and its constructor returns only once the port is known. The load threads record an
 * account or move in the shared Committed only after a success answer, under a mutex. The kill,
 * the join of the threads and the restart must happen in that order.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "tests/server/TestServer.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

// A move text of its own for every (thread, count): the card names of the base-40 digits of one
// number, lowest first, joined by "," (written "%2C" in a query).
std::string UniqueMoveText(int thread, int count, std::string_view comma = ",") {
    std::string text;
    // For thread 1 and count 10, n is 41: digit 1 gives "Card_0_2", then n becomes 1 and gives
    // "Card_0_2" again, so the text is "Card_0_2,Card_0_2". The factor 4 keeps texts distinct only
    // for threads 0 to 3; thread 4 with count 0 would equal thread 0 with count 1.
    for (long long n = static_cast<long long>(count) * 4 + thread;; n /= 40) {
        const int digit = static_cast<int>(n % 40);
        if (!text.empty()) {
            text += comma;
        }
        text += "Card_" + std::to_string(digit / 10) + "_" + std::to_string(digit % 10 + 1);
        // Tested after the digit is written, so n = 0 still yields one card, "Card_0_1", and not
        // an empty text.
        if (n < 40) {
            return text;
        }
    }
}

// A zumbra-server child process; answers its port once it prints that it listens.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& data) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, which is how the parent learns
        // the port.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string dataArg = data.string();
        std::vector<std::string> args = {
            ZUMBRA_SERVER_EXECUTABLE, "--port", "0", "--data", dataArg, "--threads", "4",
            "--password-ops", "1", "--password-mem", "8192", "--user-rate", "100000",
            "--user-burst", "100000", "--sign-ups-per-address", "1000000",
            "--anonymous-per-address", "1000000", "--accounts-per-second", "1000000",
            // The load is made-up moves no match's rules allow.
            "--no-referee"};
        // argv points into the strings of args, so args must outlive the spawn and must not change
        // after this. posix_spawn needs the closing null pointer.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end before reading; otherwise a child that exits
        // without printing a line would leave the read below waiting for an end of file that never
        // comes.
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start the server");
        }
        std::string line;
        char c = 0;
        // Reads byte by byte and stops at the first newline, at end of file or on an error; the
        // prefix check below sorts out an incomplete start.
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        close(out[0]);
        if (line.rfind("listening on ", 0) != 0) {
            // A destructor does not run for an object whose constructor throws, so the child has
            // to be ended here.
            Kill();
            throw std::runtime_error("the server did not start: " + line);
        }
        // "listening on " has 13 characters, so "listening on 4711" leaves "4711". The port has to
        // be read back because the server was started with --port 0.
        port_ = static_cast<std::uint16_t>(std::stoi(line.substr(13)));
    }
    ~ServerProcess() { Kill(); }

    std::uint16_t Port() const { return port_; }
    // Waits for the child after the signal, so it is gone before a restart opens the same data,
    // and no zombie remains. Setting pid_ to -1 makes a second call harmless, which matters
    // because the destructor calls this again after an explicit Kill().
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

// Turns a thrown request error into a default HttpAnswer. The load threads need this because the
// server dies under them, and an exception leaving a std::thread would end the whole test program.
HttpAnswer TryRequest(std::uint16_t port, const std::string& method, const std::string& target,
                      const std::string& bearer = {}, const std::string& body = {}) {
    try {
        return Request(port, method, target, bearer, body);
    } catch (const std::exception&) {
        return HttpAnswer{};
    }
}

TEST(CrashRecovery, KillNineUnderLoadLosesNothingCommitted) {
    const testsupport::TempFolder dir("zumbra-crash");
    const auto data = dir / "crash.db";
    struct Committed {
        std::vector<std::pair<std::string, std::string>> accounts;  // email, uid
        std::vector<std::string> moves;                             // acknowledged move texts
        std::string winner;
    } committed;
    std::string inboxOwner;
    std::string inboxToken;
    std::string matchId;
    {
        ServerProcess process(data);
        const std::uint16_t port = process.Port();
        auto anon = [&] {
            const auto a = Request(port, "POST", "/auth/v1/signInAnonymously", {}, "{}");
            return User{a.json["uid"], a.json["idToken"], a.json["refreshToken"]};
        };
        const User a = anon();
        const User b = anon();
        Request(port, "GET", "/game/user/displayName/" + a.uid + "/?displayName=Winner&country=es",
                a.idToken);
        Request(port, "GET", "/game/matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
        matchId = Request(port, "GET", "/game/matchmake/simpleSearch/?playerId=" + b.uid, b.idToken)
                      .json["matchRequest"]["matchId"];
        // This move goes to the other player's inbox and is acknowledged before the load starts,
        // so it must be found after the restart as well.
        ASSERT_EQ(Request(port, "GET",
                          "/game/match/makeMove/" + matchId + "/" + a.uid + "/?moveList=Card_3_10",
                          a.idToken)
                      .json["isDone"],
                  true);
        ASSERT_EQ(
            Request(port, "GET", "/game/match/recordMatchResult/" + matchId + "/" + a.uid + "/?",
                    a.idToken)
                .json["isDone"],
            true);
        committed.winner = "Winner";
        inboxOwner = b.uid;
        inboxToken = b.idToken;

        std::mutex mutex;
        std::atomic<bool> stop{false};
        std::vector<std::thread> load;
        for (int t = 0; t < 4; ++t) {
            load.emplace_back([&, t] {
                for (int i = 0; !stop.load(); ++i) {
                    const std::string email =
                        "p" + std::to_string(t) + "-" + std::to_string(i) + "@example.com";
                    const auto signUp =
                        TryRequest(port, "POST", "/auth/v1/signUp", {},
                                   Json{{"email", email}, {"password", "secret1"}}.dump());
                    if (signUp.status == 200) {
                        std::lock_guard lock(mutex);
                        committed.accounts.emplace_back(email, signUp.json["uid"]);
                    }
                    // The same move is built twice: with a plain comma for the later comparison
                    // with the stored text, and with "%2C" for the query.
                    const std::string move = UniqueMoveText(t, i);
                    const auto moved = TryRequest(port, "GET",
                                                  "/game/match/makeMove/" + matchId + "/" + a.uid +
                                                      "/?moveList=" + UniqueMoveText(t, i, "%2C"),
                                                  a.idToken);
                    if (moved.status == 200 && moved.json["isDone"] == true) {
                        std::lock_guard lock(mutex);
                        committed.moves.push_back(move);
                    }
                    // Status 0 stands for a request that got no answer, so the thread ends once
                    // the server is gone, even before stop is set.
                    if (signUp.status == 0 || moved.status == 0) {
                        return;
                    }
                }
            });
        }
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            {
                std::lock_guard lock(mutex);
                // Both lists must reach 40 so that the kill lands in the middle of steady load;
                // after 20 s the test goes on with what it has.
                if (committed.accounts.size() >= 40 && committed.moves.size() >= 40) {
                    break;
                }
            }
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                break;
            }
            std::this_thread::yield();
        }
        // The kill comes before stop is set, so requests can still be under way when the process
        // dies. The other order would let the threads finish their work first and weaken the test.
        process.Kill();
        stop = true;
        // After the joins no thread touches committed any more, so the checks below read it
        // without the mutex.
        for (auto& t : load) {
            t.join();
        }
    }
    // Guards against a run where hardly anything was committed and the loops below would prove
    // little.
    ASSERT_GE(committed.accounts.size(), 10u);
    ServerProcess restarted(data);
    const std::uint16_t port = restarted.Port();
    // Only acknowledged writes are checked. A write whose answer was lost in the kill may or may
    // not have been stored, and either is acceptable.
    for (const auto& [email, uid] : committed.accounts) {
        SCOPED_TRACE(email);
        const auto signIn = Request(port, "POST", "/auth/v1/signIn", {},
                                    Json{{"email", email}, {"password", "secret1"}}.dump());
        EXPECT_EQ(signIn.json["uid"], uid);
    }
    const auto inbox =
        Request(port, "GET", "/db/v1/value?path=messages%2F" + inboxOwner, inboxToken).json;
    std::set<std::string> stored;
    for (const auto& [key, value] : inbox.items()) {
        // Messages without a moveList add an empty string to the set instead of raising an error.
        stored.insert(value["messageData"].value("moveList", ""));
    }
    EXPECT_TRUE(stored.contains("Card_3_10"));
    for (const auto& move : committed.moves) {
        EXPECT_TRUE(stored.contains(move)) << move;
    }
    const auto board = Request(port, "GET", "/game/match/getWinLeaderboard?", inboxToken).json;
    // Braces around a single string build a JSON array with one element, so the expected value is
    // ["Winner"] and not "Winner".
    EXPECT_EQ(board["playerIds"], (Json{committed.winner}));
    EXPECT_EQ(board["wins"], (Json{"1"}));
    restarted.Kill();
}

}  // namespace
}  // namespace zumbra::server::testing
