#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spdlog/sinks/null_sink.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "server/Crypto.h"
#include "server/PasswordHasher.h"
#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kShortTimeoutMs = 300;

PasswordHashing Settings(std::string executable = ZUMBRA_SERVER_EXECUTABLE) {
    PasswordHashing settings;
    settings.opsLimit = 1;
    settings.memLimit = 8192;
    settings.executable = std::move(executable);
    settings.processes = 1;
    settings.timeoutMs = kShortTimeoutMs;
    return settings;
}

std::shared_ptr<spdlog::logger> Quiet() {
    return std::make_shared<spdlog::logger>("hasher",
                                            std::make_shared<spdlog::sinks::null_sink_mt>());
}

// Waits until a process has ended, without guessing how long its end takes.
void WaitForEnd(int pidfd) {
    pollfd watch{pidfd, POLLIN, 0};
    ASSERT_EQ(poll(&watch, 1, 5'000), 1);
    close(pidfd);
}

TEST(PasswordHasher, HashesInAProcessOfItsOwnInTheFormStoredBefore) {
    PasswordHasher hasher(Settings(), Quiet());
    const auto pids = hasher.ProcessIds();
    ASSERT_EQ(pids.size(), 1U);
    EXPECT_NE(pids[0], getpid());
    const auto hash = hasher.Hash("secret1");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0U) << *hash;
    EXPECT_TRUE(VerifyPassword(*hash, "secret1"));
    // An account made when hashing ran in the server itself still signs in.
    const auto older = HashPassword("secret2", 1, 8192);
    ASSERT_TRUE(older);
    EXPECT_TRUE(hasher.Verify(*older, "secret2"));
    EXPECT_FALSE(hasher.Verify(*older, "secret1"));
    EXPECT_FALSE(hasher.Verify("not a hash", "secret1"));
}

// A process that dies while idle is replaced before a request reaches it, however many others
// there are; one that hangs costs that one request the timeout, and is replaced.
TEST(PasswordHasher, AProcessThatDiesOrHangsIsReplaced) {
    struct Case {
        const char* what;
        int signal;
        int failedRequests;
    };
    const Case cases[] = {{"killed while idle", SIGKILL, 0}, {"hanging", SIGSTOP, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PasswordHashing settings = Settings();
        settings.processes = 2;
        PasswordHasher hasher(settings, Quiet());
        const pid_t failing = hasher.ProcessIds().at(0);
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, failing, 0));
        ASSERT_GE(pidfd, 0);
        ASSERT_EQ(kill(failing, c.signal), 0);
        if (c.failedRequests == 0) {
            WaitForEnd(pidfd);
        }
        // Each process in turn.
        int failed = 0;
        for (int i = 0; i < 2; ++i) {
            try {
                EXPECT_TRUE(hasher.Hash("secret1"));
            } catch (const PasswordsUnavailable&) {
                ++failed;
            }
        }
        EXPECT_EQ(failed, c.failedRequests);
        if (c.failedRequests != 0) {
            WaitForEnd(pidfd);
        }
        const auto now = hasher.ProcessIds();
        ASSERT_EQ(now.size(), 2U);
        EXPECT_EQ(std::count(now.begin(), now.end(), failing), 0);
        const auto hash = hasher.Hash("secret1");
        ASSERT_TRUE(hash);
        EXPECT_TRUE(hasher.Verify(*hash, "secret1"));
    }
}

TEST(PasswordHasher, AHasherThatCannotAnswerRefusesTheStart) {
    for (const char* executable : {"/bin/false", "/nonexistent/zumbra-server"}) {
        SCOPED_TRACE(executable);
        EXPECT_THROW(PasswordHasher(Settings(executable), Quiet()), std::runtime_error);
    }
}

// While the hashing process is being replaced, sign-ups and sign-ins are told to try again at
// once (not refused as wrong, not left waiting), and the next attempt works.
TEST(PasswordHashing, WhileTheHasherIsDownPasswordRequestsAreToldToTryAgain) {
    ServerConfig config = TestServer::DefaultConfig();
    config.passwordThreads = 1;
    config.passwordHashTimeoutMs = kShortTimeoutMs;
    TestServer server(config);
    const Json account{{"email", "down@example.com"}, {"password", "secret1"}};
    ASSERT_EQ(server.Auth("signUp", account).status, 200);
    const Json later{{"email", "later@example.com"}, {"password", "secret1"}};
    const std::pair<const char*, const Json*> requests[] = {{"signUp", &later},
                                                            {"signIn", &account}};
    for (const auto& [operation, body] : requests) {
        SCOPED_TRACE(operation);
        PasswordHasher& hasher = server.Get().Core().passwords;
        ASSERT_EQ(kill(hasher.ProcessIds().at(0), SIGSTOP), 0);
        const HttpAnswer refused = server.Auth(operation, *body);
        EXPECT_EQ(refused.status, 503) << refused.body;
        EXPECT_EQ(refused.json["error"]["code"], "TOO_MANY_ATTEMPTS");
        EXPECT_EQ(refused.json["error"]["message"],
                  "Passwords cannot be checked at the moment. Try again in a moment.");
        EXPECT_EQ(server.Auth(operation, *body).status, 200);
    }
}

}  // namespace
}  // namespace zumbra::server::testing
