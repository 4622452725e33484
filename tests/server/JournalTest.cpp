#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "server/SqliteStorage.h"
#include "tests/server/TestServer.h"
#include "tests/support/TempFolder.h"

namespace zumbra::server::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kJournalLimit = 256 * 1024;

ServerConfig SmallJournal() {
    ServerConfig config = TestServer::DefaultConfig();
    config.journalCheckpointMs = 20;
    config.journalLimitBytes = kJournalLimit;
    config.userRequestsPerSecond = 1e9;
    config.userRequestBurst = 1e9;
    config.maxInboxPerUser = 100'000;
    // The load is made-up moves no match's rules allow.
    config.refereeMatches = false;
    return config;
}

// The messages the data file itself holds, leaving the journal aside: read from a copy of the
// file alone. A copy taken while a checkpoint writes may be torn; that counts as nothing yet.
std::size_t MessagesInMainFile(const fs::path& dir, const std::string& uid) {
    const fs::path copyDir = dir / "copy";
    fs::remove_all(copyDir);
    fs::create_directories(copyDir);
    fs::copy_file(dir / "server.db", copyDir / "server.db");
    try {
        SqliteStorage copy((copyDir / "server.db").string());
        return copy.ListMessages(uid).size();
    } catch (const StorageError&) {
        return 0;
    }
}

std::uintmax_t JournalBytes(const fs::path& dir) {
    std::error_code ec;
    const auto size = fs::file_size(dir / "server.db-wal", ec);
    return ec ? 0 : size;
}

TEST(Journal, TheDataFileTakesTheRowsAndTheJournalStaysBoundedWhileTheServerRuns) {
    TestServer server(SmallJournal());
    const User a = server.Named("Alba");
    const User b = server.Named("Bruno");
    server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    const auto paired = server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken);
    const std::string match = paired.json["matchRequest"]["matchId"];
    constexpr int kMoves = 600;
    for (int i = 0; i < kMoves; ++i) {
        const auto answer =
            server.Game("match/makeMove/" + match + "/" + a.uid + "/?moveList=Card_" +
                            std::to_string(i % 4) + "_" + std::to_string(i % 10 + 1),
                        a.idToken);
        ASSERT_EQ(answer.json["isDone"], true) << answer.body;
    }
    // The moves alone write several times the limit into the journal.
    std::size_t inMainFile = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((inMainFile < static_cast<std::size_t>(kMoves) ||
            JournalBytes(server.Dir()) > static_cast<std::uintmax_t>(kJournalLimit)) &&
           std::chrono::steady_clock::now() < deadline) {
        inMainFile = MessagesInMainFile(server.Dir(), b.uid);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(inMainFile, static_cast<std::size_t>(kMoves));
    EXPECT_LE(JournalBytes(server.Dir()), static_cast<std::uintmax_t>(kJournalLimit));
}

// The journal's header counts the times it started over.
std::uint32_t JournalStarts(const fs::path& journal) {
    std::ifstream in(journal, std::ios::binary);
    unsigned char header[16] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return 0;
    }
    std::uint32_t starts = 0;
    for (int i = 12; i < 16; ++i) {
        starts = starts << 8 | header[i];
    }
    return starts;
}

// Driven as the committing thread drives it, the journal starts over again and again while the
// transactions go on, however far the background passes got, and never grows far past its
// limit; what was written is all there after a reopen.
TEST(Journal, StartsOverAndStaysBoundedWhileTransactionsGoOn) {
    const testsupport::TempFolder dir;
    const fs::path path = dir / "server.db";
    JournalOptions options;
    options.checkpointIntervalMs = 1;
    options.limitBytes = kJournalLimit;
    options.foldCycleMs = 0;
    options.foldPassMs = 0;
    constexpr int kUsers = 40;
    constexpr std::uint32_t kStarts = 6;
    std::vector<std::size_t> written(kUsers);
    std::uintmax_t largest = 0;
    {
        SqliteStorage storage(path.string(), options);
        const std::uint32_t before = JournalStarts(path.string() + "-wal");
        for (int i = 0; i < 20'000 && JournalStarts(path.string() + "-wal") < before + kStarts;
             ++i) {
            const std::string uid = "u" + std::to_string(i % kUsers);
            {
                auto tx = storage.Begin();
                storage.InsertMessage(uid,
                                      InboxMessage{storage.NextMessageId(),
                                                   "{\"move\":\"" + std::string(300, 'x') + "\"}"});
                storage.SaveRequestAnswer(uid, "r" + std::to_string(i), StoredAnswer{200, "ok"}, i);
                tx->Commit();
            }
            ++written[static_cast<std::size_t>(i % kUsers)];
            storage.FoldWrittenBehind();
            storage.FoldJournal();
            largest = std::max(largest, JournalBytes(path.parent_path()));
        }
        EXPECT_GE(JournalStarts(path.string() + "-wal"), before + kStarts);
    }
    // A fold leaves the journal at most a transaction past the limit.
    EXPECT_LE(largest, static_cast<std::uintmax_t>(kJournalLimit + 64 * 1024));
    SqliteStorage reopened(path.string(), options);
    for (int u = 0; u < kUsers; ++u) {
        EXPECT_EQ(reopened.ListMessages("u" + std::to_string(u)).size(),
                  written[static_cast<std::size_t>(u)])
            << u;
    }
}

}  // namespace
}  // namespace zumbra::server::testing
