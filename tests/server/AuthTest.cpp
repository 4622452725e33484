/*
 * Drives the account operations of a test server over HTTP: sign-up, sign-in, token refresh,
 * password reset and sign-out, with their limits and the threads that hash passwords. A test sends
 * a request through the fixture, takes the user id and tokens from the answer, and passes them on
 * as bearer or body of the next request. What an answer can't show is read from the storage, the
 * core, the pending mail or the logs. Waits, limits and grace periods are crossed by advancing the
 * server's clock instead of sleeping, so the order of requests and clock steps within a test
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

#include "server/Outbox.h"
#include "tests/server/GameFixture.h"
#include "tests/server/TestServer.h"
#include "tests/support/server/LegalMatch.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

class Accounts : public ::testing::Test {
protected:
    // With a bearer the request comes from an existing session, and the server then treats that
    // session's user as well: signing up carries its name over, signing in releases it.
    HttpAnswer SignUp(const std::string& email, const std::string& password,
                      const std::string& bearer = {}) {
        return server.Auth("signUp", Json{{"email", email}, {"password", password}}, bearer);
    }
    HttpAnswer SignIn(const std::string& email, const std::string& password,
                      const std::string& bearer = {}) {
        return server.Auth("signIn", Json{{"email", email}, {"password", password}}, bearer);
    }
    // Expects a successful answer: the lookups go through a const reference, which in
    // nlohmann::json requires the three keys to be present.
    static User AsUser(const HttpAnswer& answer) {
        return User{answer.json["uid"], answer.json["idToken"], answer.json["refreshToken"]};
    }

    TestServer server;
};

// Each case is sent without a bearer, which alone is what makes "me" and "updateProfile" fail.
TEST_F(Accounts, FailuresCarryTheirCodeAndAMessageWithoutColon) {
    ASSERT_EQ(SignUp("taken@example.com", "secret1").status, 200);
    struct Case {
        const char* operation;
        Json body;
        const char* code;
    };
    const Case cases[] = {
        {"signUp", {{"email", "not-an-address"}, {"password", "secret1"}}, "INVALID_EMAIL"},
        {"signUp", {{"email", "a@b"}, {"password", "secret1"}}, "INVALID_EMAIL"},
        {"signUp", {{"email", "x@example.com"}, {"password", "12345"}}, "WEAK_PASSWORD"},
        {"signUp", {{"email", "TAKEN@example.com"}, {"password", "secret1"}}, "EMAIL_EXISTS"},
        {"signIn", {{"email", "taken@example.com"}, {"password", "wrong!"}}, "INVALID_CREDENTIALS"},
        {"signIn",
         {{"email", "nobody@example.com"}, {"password", "secret1"}},
         "INVALID_CREDENTIALS"},
        {"token", {{"refreshToken", "nope"}}, "INVALID_REFRESH_TOKEN"},
        {"me", Json::object(), "INVALID_ID_TOKEN"},
        {"updateProfile", {{"displayName", "X"}}, "INVALID_ID_TOKEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.dump());
        const auto answer = server.Auth(c.operation, c.body);
        // The exact status is left open here; the code in the body is what tells the failures
        // apart.
        EXPECT_GE(answer.status, 400);
        EXPECT_EQ(answer.json["error"]["code"], c.code);
        EXPECT_EQ(answer.json["error"]["message"].get<std::string>().find(':'), std::string::npos);
    }
    EXPECT_EQ(server.Auth("signUp", Json{{"email", "bad"}, {"password", "secret1"}})
                  .json["error"]["message"],
              "The email address is badly formatted.");
    // A wrong password and an unknown address must read the same, or the answer would reveal which
    // addresses have an account.
    EXPECT_EQ(SignIn("taken@example.com", "wrong!").json["error"]["message"],
              SignIn("nobody@example.com", "wrong!").json["error"]["message"]);
}

TEST_F(Accounts, SignUpAndSignInAnswerTheSameUserWithTokens) {
    const auto created = SignUp(" Eva@Example.com ", "correct horse");
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_EQ(created.json["email"], "eva@example.com");
    EXPECT_EQ(created.json["isAnonymous"], false);
    EXPECT_EQ(created.json["expiresIn"], 3600);
    EXPECT_EQ(created.json["uid"].get<std::string>().size(), 28u);
    const auto signedIn = SignIn("eva@example.com", "correct horse");
    EXPECT_EQ(signedIn.json["uid"], created.json["uid"]);
    // Closes the circle: the ID token from the sign-in must lead back to the user made by the
    // sign-up.
    const auto me = server.Auth("me", Json::object(), signedIn.json["idToken"]);
    EXPECT_EQ(me.json["uid"], created.json["uid"]);
}

TEST_F(Accounts, PasswordsAreStoredAsArgon2idHashes) {
    ASSERT_EQ(SignUp("hash@example.com", "plain-secret").status, 200);
    const auto account =
        server.WithStorage([](Storage& s) { return s.FindAccountByEmail("hash@example.com"); });
    ASSERT_TRUE(account);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check:
    // 0 if the hash begins with the marker, npos otherwise.
    EXPECT_EQ(account->passwordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(account->passwordHash.find("plain-secret"), std::string::npos);
}

// The timeline: five failures are judged at once and start a wait of one second. The sixth
// failure, judged after that second, makes the wait two seconds, so the right password is refused
// one second later and accepted after two. The refused attempts in between don't lengthen the
// wait.
TEST_F(Accounts, RepeatedFailedSignInsSlowDownButNeverLockTheOwnerOut) {
    ASSERT_EQ(SignUp("eve@example.com", "right-one").status, 200);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SignIn("eve@example.com", "wrong").json["error"]["code"], "INVALID_CREDENTIALS");
    }
    // Attempts within the wait are turned away unjudged, the right password included ...
    EXPECT_EQ(SignIn("eve@example.com", "right-one").json["error"]["code"], "TOO_MANY_ATTEMPTS");
    server.Clock().AdvanceSeconds(1);
    EXPECT_EQ(SignIn("eve@example.com", "wrong").json["error"]["code"], "INVALID_CREDENTIALS");
    // ... each further failure doubles the wait ...
    server.Clock().AdvanceSeconds(1);
    EXPECT_EQ(SignIn("eve@example.com", "right-one").json["error"]["code"], "TOO_MANY_ATTEMPTS");
    // ... and once it has passed the owner gets in, long before any lock-out window.
    server.Clock().AdvanceSeconds(1);
    EXPECT_EQ(SignIn("eve@example.com", "right-one").status, 200);
}

class AccountLimits : public ::testing::Test {
protected:
    // Static because it runs in the initializer of the server member, while the fixture is still
    // being built. The limits are small enough to be used up by a few requests.
    static ServerConfig Limited() {
        ServerConfig config = TestServer::DefaultConfig();
        config.signUpsPerAddressPerMinute = 2;
        config.anonymousPerAddressPerMinute = 3;
        config.signInsPerAddressPerMinute = 2;
        return config;
    }
    TestServer server{Limited()};
};

// The requests come from one address, yet using up one operation's limit must leave the next
// operation its own: sign-ins still get their two attempts after sign-ups have been refused.
TEST_F(AccountLimits, AccountCreationAndSignInsAreLimitedPerAddress) {
    struct Case {
        const char* operation;
        int allowed;
    };
    const Case cases[] = {{"signUp", 2}, {"signInAnonymously", 3}, {"signIn", 2}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        auto attempt = [&] {
            // The count runs on across the operations, so no address comes twice and neither
            // EMAIL_EXISTS nor the slowdown of one account can disturb the result. Sign-ups use u1
            // to u3, anonymous sign-ins u4 to u7, sign-ins u8 to u10.
            ++n;
            return server.Auth(
                c.operation,
                Json{{"email", "u" + std::to_string(n) + "@example.com"}, {"password", "secret1"}});
        };
        for (int i = 0; i < c.allowed; ++i) {
            // Only the limit's code is excluded, since the sign-ins fail anyway for unknown
            // addresses. On an answer without an error the lookup yields null, which differs from
            // the code too.
            EXPECT_NE(attempt().json["error"]["code"], "TOO_MANY_ATTEMPTS");
        }
        const auto refused = attempt();
        EXPECT_EQ(refused.status, 429);
        EXPECT_EQ(refused.json["error"]["code"], "TOO_MANY_ATTEMPTS");
    }
    // u3 was the third sign-up, the refused one; the refusal must not have left an account behind.
    EXPECT_EQ(server.WithStorage([](Storage& s) { return s.FindAccountByEmail("u3@example.com"); }),
              std::nullopt);
    // The limits are per minute, so after 60 seconds the address may sign up again.
    server.Clock().AdvanceSeconds(60);
    EXPECT_EQ(
        server.Auth("signUp", Json{{"email", "later@example.com"}, {"password", "secret1"}}).status,
        200);
}

// Keeps a pool's one thread busy until let go, so what the queue holds is the test's own doing,
// not a matter of how long a hash takes or when the low-priority thread gets a core.
class HeldWorker {
public:
    explicit HeldWorker(WorkerPool& pool) {
        std::promise<void> running;
        std::future<void> isRunning = running.get_future();
        // The job holds its own copy of the shared future, but refers to the local promise. That
        // is why the constructor doesn't return before the job has reported that it runs.
        held_ = pool.TrySubmit([&running, released = released_] {
            running.set_value();
            released.wait();
        });
        // A job that was not accepted would never report, and waiting for it would hang. After the
        // wait the job has left the queue and occupies the thread, so the queue's places are free
        // again.
        if (held_) {
            isRunning.wait();
        }
    }
    // Also lets the worker go when a failed assertion leaves the test early.
    ~HeldWorker() { Release(); }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    bool Held() const { return held_; }
    void Release() {
        // A promise can be fulfilled once; a second set_value would throw. The flag makes a call
        // by hand followed by the destructor harmless.
        if (held_) {
            held_ = false;
            release_.set_value();
        }
    }

private:
    // Must stay declared before the shared future, which is initialized from it; members are
    // initialized in the order of their declaration.
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool held_ = false;
};

// Which of several requests sent at once was answered first.
class FirstAnswered {
public:
    void Note(std::size_t index) {
        {
            std::lock_guard lock(mutex_);
            // Later answers must not replace the first.
            if (!first_) {
                first_ = index;
            }
        }
        answered_.notify_all();
    }
    std::size_t Wait() {
        std::unique_lock lock(mutex_);
        // The predicate also covers an answer noted before the wait begins, whose notification
        // nobody heard.
        answered_.wait(lock, [this] { return first_.has_value(); });
        return *first_;
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    // Empty until something was answered, because 0 is a valid index.
    std::optional<std::size_t> first_;
};

TEST(PasswordHashing, RunsOffTheIoThreadsAndAFullQueueAnswersTryAgain) {
    ServerConfig config = TestServer::DefaultConfig();
    config.passwordThreads = 1;
    config.passwordQueue = 1;
    TestServer server(config);
    const User a = server.Named("Alba");
    const User b = server.Named("Bruno");
    // The first search finds nobody to play with; the second one is paired with it and its answer
    // carries the match id.
    server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    const std::string match = server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken)
                                  .json["matchRequest"]["matchId"];
    // Declared before the held worker, so a failed check lets the held sign-up go before its
    // future waits for it.
    std::array<std::future<HttpAnswer>, 2> signUps;
    FirstAnswered firstAnswered;
    // The one hashing thread is held busy: of two sign-ups one waits in the queue behind it,
    // and the other finds the queue full.
    HeldWorker held(server.Get().Core().passwordWork);
    ASSERT_TRUE(held.Held());
    const char* emails[] = {"q@example.com", "f@example.com"};
    for (std::size_t i = 0; i < signUps.size(); ++i) {
        const std::string body = Json{{"email", emails[i]}, {"password", "secret1"}}.dump();
        signUps[i] = std::async(std::launch::async, [&server, &firstAnswered, i, body] {
            // The waiting one is answered only once the test lets the worker go.
            try {
                HttpAnswer answer = Request(server.Port(), "POST", "/auth/v1/signUp", {}, body,
                                            std::chrono::seconds(60));
                firstAnswered.Note(i);
                return answer;
            } catch (...) {
                // A failed request counts as answered too, or Wait would block forever if both
                // failed. The exception itself reaches the test through the future.
                firstAnswered.Note(i);
                throw;
            }
        });
    }
    // Which sign-up gets the place in the queue is up to the scheduler. The one answered first
    // must be the refused one, as the other can't finish while the worker is held.
    const std::size_t refusedIndex = firstAnswered.Wait();
    // With two sign-ups, 1 - index is the other one: 0 gives 1, and 1 gives 0.
    std::future<HttpAnswer>& waiting = signUps[1 - refusedIndex];
    HttpAnswer full = signUps[refusedIndex].get();
    // A full queue shares its code with the rate limits but not its status: 503 here, 429 there.
    EXPECT_EQ(full.status, 503) << full.body;
    EXPECT_EQ(full.json["error"]["code"], "TOO_MANY_ATTEMPTS");
    // Deals and moves are relayed meanwhile: no I/O thread waits for a hash.
    StreamReader stream(server.Port(), b.idToken, b.uid);
    const testsupport::MatchRelay deal = testsupport::PlayLegalMatch(1).relays[0];
    auto moved =
        server.Game("match/setGameCards/" + match + "/" + a.uid + "/?" + deal.query, a.idToken);
    EXPECT_EQ(moved.json["isDone"], true);
    std::optional<StreamEvent> event;
    // Ends at the relayed deal, or with an empty event if the stream yields none, which the
    // assertion below then reports.
    do {
        event = stream.NextEvent();  // the replayed "startMatch" comes first
    } while (event && event->data["value"]["type"] != "setGameCards");
    ASSERT_TRUE(event);
    // Still unanswered after the deal has arrived, which proves that the relay took place while
    // the hashing was stalled.
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    held.Release();
    EXPECT_EQ(waiting.get().status, 200);
}

// A hashing thread runs below the normal priority. Were it to take the state lock itself, other
// work on the machine could keep it off the cores while every relay waited for the lock.
TEST(PasswordHashing, TheWorkUnderTheStateLockRunsAtTheNormalPriority) {
    TestServer server(TestServer::DefaultConfig());
    ServerCore& core = server.Get().Core();
    // On Linux the nice value belongs to a thread, so asking with a thread id gives that of the
    // calling thread alone.
    auto niceness = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    struct Seen {
        bool hashingLow;
        bool lockedLow;
        int lockedNiceness;
    };
    std::promise<Seen> seen;
    ASSERT_TRUE(core.passwordWork.TrySubmit([&] {
        const bool low = WorkerPool::OnLowPriorityThread();
        // The values are taken inside the callable, so they describe the thread that runs it under
        // the lock, not the one that asked for the lock.
        const auto [lockedLow, lockedNiceness] = core.Locked([&] {
            return std::pair{WorkerPool::OnLowPriorityThread(), niceness()};
        });
        seen.set_value({low, lockedLow, lockedNiceness});
    }));
    // Waiting here also keeps the locals alive that the job refers to.
    const Seen result = seen.get_future().get();
    EXPECT_TRUE(result.hashingLow);
    EXPECT_FALSE(result.lockedLow);
    // Compared with the test's own thread rather than with 0, so it also holds when the whole
    // process was started with another niceness.
    EXPECT_EQ(result.lockedNiceness, niceness());
}

// A client that lost the answer to a refresh may repeat it with the old token and gets the same
// successor. Once the grace is over, the same repetition counts as reuse and ends the sessions
// descended from that sign-up.
TEST_F(Accounts, ARefreshReplayInTheGraceGetsTheSameSuccessorAndALateReuseEndsTheFamily) {
    const User first = AsUser(SignUp("rot@example.com", "secret1"));
    const auto rotated = server.Auth("token", Json{{"refreshToken", first.refreshToken}});
    ASSERT_EQ(rotated.status, 200);
    const std::string successor = rotated.json["refreshToken"];
    EXPECT_NE(successor, first.refreshToken);
    EXPECT_EQ(rotated.json["uid"], first.uid);
    server.Clock().AdvanceSeconds(3000);
    const auto replayed = server.Auth("token", Json{{"refreshToken", first.refreshToken}});
    EXPECT_EQ(replayed.status, 200);
    EXPECT_EQ(replayed.json["refreshToken"], successor);
    // Sessions are looked up by the hash of their token; the replay must have left the successor's
    // session in place.
    EXPECT_EQ(server.WithStorage([&](Storage& s) {
        return s.FindSession(server.Get().Core().HashToken(successor)).has_value();
    }),
              true);
    // Now 3700 seconds after the rotation, past the grace that still held at 3000.
    server.Clock().AdvanceSeconds(700);
    EXPECT_EQ(server.Auth("token", Json{{"refreshToken", first.refreshToken}}).status, 400);
    // The successor was not reused itself, but it belongs to the same family and ends with it.
    EXPECT_EQ(server.Auth("token", Json{{"refreshToken", successor}}).status, 400);
    // The owner signs in again and goes on.
    EXPECT_EQ(SignIn("rot@example.com", "secret1").status, 200);
}

TEST_F(Accounts, AnonymousSignInWithTheDevicesSessionKeepsTheUser) {
    const User anon = server.Anonymous();
    const auto again = server.Auth("signInAnonymously", Json{{"refreshToken", anon.refreshToken}});
    EXPECT_EQ(again.json["uid"], anon.uid);
    EXPECT_EQ(again.json["isAnonymous"], true);
    // Without a refresh token there is nothing to recognize the device by, so a new user is made.
    EXPECT_NE(server.Anonymous().uid, anon.uid);
}

TEST_F(Accounts, SignUpFromAnAnonymousSessionMovesNameFlagAndWins) {
    const User anon = server.Named("Pip", "pt");
    server.WithStorage([&](Storage& s) {
        // Written straight to the storage, so the account has wins to move without a match being
        // played; the 4 comes back from the leaderboard below.
        s.SavePlayer(Player{anon.uid, "Pip", "pip", "pt", 4, 1});
    });
    const User upgraded = AsUser(SignUp("pip@example.com", "secret1", anon.idToken));
    EXPECT_NE(upgraded.uid, anon.uid);
    const User other = server.Anonymous();
    EXPECT_EQ(
        server.Game("user/displayName/" + upgraded.uid + "/?", other.idToken).json["displayName"],
        "Pip");
    // Here isDone means that somebody else holds the name: false for the owner, true for others.
    // Case doesn't count, as "pip" finds "Pip".
    EXPECT_EQ(server.Game("isNameUnique?displayName=pip", upgraded.idToken).json["isDone"], false);
    EXPECT_EQ(server.Game("isNameUnique?displayName=pip", other.idToken).json["isDone"], true);
    EXPECT_EQ(server.Game("match/getWinLeaderboard?", other.idToken).json["wins"], (Json{"4"}));
    // The anonymous account is gone after the move, so its ID token stops working at once.
    EXPECT_EQ(server.Game("matchmake/getMatches/?", anon.idToken).status, 401);
}

// Unlike a sign-up, signing in to an existing account doesn't take over the anonymous name; the
// name becomes free for others.
TEST_F(Accounts, EmailSignInFromAnAnonymousSessionReleasesTheAnonymousName) {
    ASSERT_EQ(SignUp("back@example.com", "secret1").status, 200);
    const User anon = server.Named("Temp");
    ASSERT_EQ(SignIn("back@example.com", "secret1", anon.idToken).status, 200);
    const User other = server.Anonymous();
    EXPECT_EQ(server.Game("isNameUnique?displayName=Temp", other.idToken).json["isDone"], false);
}

TEST_F(Accounts, AfterAnEmailAccountSignsOutItsNameStaysItsOwn) {
    const User owner = AsUser(SignUp("own@example.com", "secret1"));
    server.Game("user/displayName/" + owner.uid + "/?displayName=Owner&country=es", owner.idToken);
    EXPECT_EQ(server.Auth("signOut", Json{{"refreshToken", owner.refreshToken}}, owner.idToken)
                  .json["ok"],
              true);
    EXPECT_EQ(server.Auth("token", Json{{"refreshToken", owner.refreshToken}}).status, 400);
    // The ID token ends with the sign-out, not just the refresh token.
    EXPECT_EQ(server.Auth("me", Json::object(), owner.idToken).status, 401);
    const User next = server.Anonymous();
    // "owner" against "Owner": the name stays reserved while its account is signed out, whatever
    // the case of its letters.
    const auto refused = server.Game(
        "user/displayName/" + next.uid + "/?displayName=owner&country=es", next.idToken);
    EXPECT_EQ(refused.json["isDone"], false);
}

TEST_F(Accounts, PasswordResetCodeWorksOnceAndAnswersAlikeForUnknownAddresses) {
    ASSERT_EQ(SignUp("lost@example.com", "old-secret").status, 200);
    EXPECT_EQ(server.Auth("sendPasswordReset", Json{{"email", "lost@example.com"}}).json,
              (Json{{"ok", true}}));
    EXPECT_EQ(server.Auth("sendPasswordReset", Json{{"email", "none@example.com"}}).json,
              (Json{{"ok", true}}));
    const auto mail = PendingMail(server.Get().Core());
    // Both requests were answered alike, but the unknown address must not have produced a mail.
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].to, "lost@example.com");
    // The code is the last word of the mail's text, so a changed text must keep it at the end.
    const std::string code = mail[0].body.substr(mail[0].body.rfind(' ') + 1);
    const Json reset{{"oobCode", code}, {"newPassword", "new-secret"}};
    EXPECT_EQ(server.Auth("resetPassword", reset).status, 200);
    EXPECT_EQ(server.Auth("resetPassword", reset).status, 400);
    EXPECT_EQ(SignIn("lost@example.com", "new-secret").status, 200);
    EXPECT_EQ(SignIn("lost@example.com", "old-secret").status, 400);
}

class Retirement : public GameFixture {};

// An anonymous account can't be signed in to with a password, so signing out retires it: its match
// ends, its name becomes free and its refresh token no longer leads back to the user.
TEST_F(Retirement, SignOutOfAnAnonymousAccountEndsItsMatchAndDeletesIt) {
    StartMatch();
    ASSERT_EQ(server.Auth("signOut", Json::object(), a.idToken).json["ok"], true);
    const auto messages = Messages(b);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["type"], "matchTimeout");
    EXPECT_EQ(server.Game("isNameUnique?displayName=Alba", b.idToken).json["isDone"], false);
    EXPECT_EQ(server.Auth("signInAnonymously", Json{{"refreshToken", a.refreshToken}})
                      .json["uid"]
                      .get<std::string>() == a.uid,
              false);
}

// The failing requests use the real secrets with something added, the password with an "x" and the
// ID token behind "forged-". A log line quoting the rejected value would therefore still contain
// the secret and be found.
TEST(LogHygiene, NoLineCarriesATokenOrPassword) {
    TestServer server;
    const std::string password = "hunter2-secret";
    const auto created =
        server.Auth("signUp", Json{{"email", "log@example.com"}, {"password", password}});
    const auto signedIn =
        server.Auth("signIn", Json{{"email", "log@example.com"}, {"password", password}});
    server.Auth("signIn", Json{{"email", "log@example.com"}, {"password", password + "x"}});
    const auto refreshed =
        server.Auth("token", Json{{"refreshToken", signedIn.json["refreshToken"]}});
    const std::string idToken = signedIn.json["idToken"];
    server.Game("isNameUnique?displayName=Someone", idToken);
    server.Game("matchmake/getMatches/?", "forged-" + idToken);
    const std::string logs = server.Logs();
    // Without any log the searches below would succeed without proving anything.
    ASSERT_FALSE(logs.empty());
    for (const std::string& secret :
         {password, std::string(created.json["idToken"]), std::string(created.json["refreshToken"]),
          idToken, std::string(signedIn.json["refreshToken"]),
          std::string(refreshed.json["idToken"]), std::string(refreshed.json["refreshToken"]),
          std::string("log@example.com")}) {
        EXPECT_EQ(logs.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace zumbra::server::testing
