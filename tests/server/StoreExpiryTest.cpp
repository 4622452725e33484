/*
 * Checks that stored data disappears once it outlives its configured age and that newer data
 * stays. The tests write rows through the HTTP API or straight into storage, move the server's
 * clock with AdvanceSeconds, and then look at what is left. The ages come from ShortAges, so the
 * day counts in the tests have to be read against that function.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "server/GameService.h"
#include "server/Outbox.h"
#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;
// In seconds, as AdvanceSeconds takes it; the config ages multiply it by 1000 to get milliseconds.
constexpr std::int64_t kDay = 24 * 3600;

// The steps in the tests are chosen to fall on either side of these ages, so changing one here
// means changing those steps too.
ServerConfig ShortAges() {
    ServerConfig config = TestServer::DefaultConfig();
    config.anonymousIdleExpiryMs = 10 * kDay * 1000;
    config.analyticsRetentionMs = 30 * kDay * 1000;
    config.outboxRetentionMs = 2 * kDay * 1000;
    return config;
}

class StoreExpiry : public ::testing::Test {
protected:
    template <class F>
    auto Stored(F f) {
        return server.WithStorage(f);
    }
    bool AccountExists(const User& user) {
        return Stored([&](Storage& s) { return s.FindAccount(user.uid).has_value(); });
    }

    TestServer server{ShortAges()};
};

// At the end 11 days have passed against an age of 10. The idle account is past it, while the
// renewed one was last used on day 6 and is only 5 days idle. The account with an email is also
// unused for 11 days but stays, because the age applies to anonymous accounts alone.
TEST_F(StoreExpiry, AnonymousAccountsNobodyUsesGoWithTheirSessionsAndInboxOthersStay) {
    const User idle = server.Named("Idle");
    const User renewed = server.Anonymous();
    const auto signUp =
        server.Auth("signUp", Json{{"email", "kept@example.com"}, {"password", "secret1"}});
    ASSERT_EQ(signUp.status, 200);
    server.WriteInbox(idle.uid, "makeMove", {{"moveList", "Card_0_1"}});
    server.AdvanceSeconds(6 * kDay);
    const auto renewal =
        server.Auth("signInAnonymously", Json{{"refreshToken", renewed.refreshToken}});
    // Anonymous sign-in with a refresh token must return the same uid; a fresh account here would
    // make the later check on the renewed one meaningless.
    ASSERT_EQ(renewal.json["uid"], renewed.uid);
    server.AdvanceSeconds(5 * kDay);

    EXPECT_FALSE(AccountExists(idle));
    EXPECT_TRUE(Stored([&](Storage& s) { return s.ListMessages(idle.uid).empty(); }));
    EXPECT_EQ(server.Auth("token", Json{{"refreshToken", idle.refreshToken}}).status, 400);
    EXPECT_FALSE(Stored([&](Storage& s) { return s.FindPlayer(idle.uid).has_value(); }));
    EXPECT_TRUE(AccountExists(renewed));
    EXPECT_EQ(
        server.Auth("signIn", Json{{"email", "kept@example.com"}, {"password", "secret1"}}).status,
        200);
    // Its name is free again.
    const User next = server.Anonymous();
    EXPECT_EQ(server.Game("isNameUnique?displayName=Idle", next.idToken).json["isDone"], false);
}

TEST_F(StoreExpiry, AnalyticsRowsOlderThanTheirAgeGo) {
    // Reads the clock at each call, so the second row gets the time after the first advance.
    const auto now = [this] { return server.Clock().NowMs(); };
    Stored([&](Storage& s) {
        s.InsertAnalyticsEvent("old", "{}", 0, now());
        return 0;
    });
    server.AdvanceSeconds(20 * kDay);
    Stored([&](Storage& s) {
        s.InsertAnalyticsEvent("recent", "{}", 0, now());
        return 0;
    });
    // The old row is now 31 days old and the recent one 11, with a retention of 30 days, so one
    // row is left.
    server.AdvanceSeconds(11 * kDay);
    EXPECT_EQ(Stored([](Storage& s) { return s.CountAnalyticsEvents(); }), 1u);
}

// Reads in binary mode so that the bytes are compared exactly as stored. A file that can't be
// opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreExpiry, TheOutboxHoldsNoResetCodeInClearAndDropsMailOnceItsCodeExpired) {
    ASSERT_EQ(
        server.Auth("signUp", Json{{"email", "lost@example.com"}, {"password", "secret1"}}).status,
        200);
    server.Auth("sendPasswordReset", Json{{"email", "lost@example.com"}});
    const auto mail = PendingMail(server.Get().Core());
    ASSERT_EQ(mail.size(), 1u);
    // The code is the last word of the mail body, so the text must end with it and nothing may
    // follow. The length check below catches a body that no longer does.
    const std::string code = mail[0].body.substr(mail[0].body.rfind(' ') + 1);
    ASSERT_GE(code.size(), 32u);
    // SQLite keeps recent commits in the write-ahead log until a checkpoint, so the main file
    // alone would not show everything on disk.
    for (const char* file : {"server.db", "server.db-wal"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(FileBytes(server.Dir() / file).find(code), std::string::npos);
    }
    for (const OutboxMail& stored : server.WithStorage([](Storage& s) { return s.ListMail(); })) {
        EXPECT_EQ(stored.sealedSecret.find(code), std::string::npos);
    }
    // Past the code's hour the mail is of no use.
    server.AdvanceSeconds(3601);
    EXPECT_TRUE(PendingMail(server.Get().Core()).empty());
    EXPECT_EQ(
        server.Auth("resetPassword", Json{{"oobCode", code}, {"newPassword", "new-secret"}}).status,
        400);
}

// Fills the table with one row more than two purge chunks hold, so a pass that stops after one or
// two chunks leaves rows behind. Two more rows mark the edges of what must stay: one stored
// exactly at the window's start, the other a millisecond before the time of the pass.
TEST_F(StoreExpiry, StoredRequestAnswersGoOnceOutOfTheirWindowHoweverManyChunksTheyTake) {
    // The pass a minute on keeps what was stored at or after this.
    const std::int64_t windowStart = server.Clock().NowMs() + 60'000 - kReplayWindowMs;
    const std::size_t expired = 2 * kAnswersPerPurgeChunk + 1;
    const StoredAnswer answer{200, R"({"isDone":true})"};
    auto id = [](std::size_t i) { return "old-" + std::to_string(i); };
    const std::pair<const char*, std::int64_t> kept[] = {
        {"at-the-window-start", windowStart}, {"recent", windowStart + kReplayWindowMs - 1}};
    Stored([&](Storage& s) {
        auto tx = s.Begin();
        for (std::size_t i = 0; i < expired; ++i) {
            // The times run from 1 ms before the window (i % 5 is 0) to 240001 ms before it (i % 5
            // is 4), so the expired rows don't all share one timestamp.
            s.SaveRequestAnswer("u", id(i), answer,
                                windowStart - 1 - static_cast<std::int64_t>(i % 5) * 60'000);
        }
        for (const auto& [requestId, storedMs] : kept) {
            s.SaveRequestAnswer("u", requestId, answer, storedMs);
        }
        tx->Commit();
    });
    // Brings the clock to the moment windowStart was computed for; another step would shift the
    // window and the boundary row would no longer sit on its edge.
    server.AdvanceSeconds(60);
    const std::size_t left = Stored([&](Storage& s) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < expired; ++i) {
            if (s.FindRequestAnswer("u", id(i), 0)) {
                ++n;
            }
        }
        return n;
    });
    EXPECT_EQ(left, 0u);
    for (const auto& [requestId, storedMs] : kept) {
        SCOPED_TRACE(requestId);
        EXPECT_TRUE(Stored([&](Storage& s) {
            return s.FindRequestAnswer("u", requestId, windowStart).has_value();
        }));
    }
}

}  // namespace
}  // namespace zumbra::server::testing
