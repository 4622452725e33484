#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "server/SqliteStorage.h"
#include "tests/server/TestServer.h"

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

}  // namespace
}  // namespace zumbra::server::testing
