#include "server/SqliteStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/TempFolder.h"

namespace zumbra::server {
namespace {

TEST(SqliteStorage, TransactionRollsBackUnlessCommitted) {
    SqliteStorage storage(":memory:");
    {
        auto tx = storage.Begin();
        storage.InsertAccount(Account{"u1", std::nullopt, "", true, "", 1});
    }
    EXPECT_FALSE(storage.FindAccount("u1"));
    {
        auto tx = storage.Begin();
        storage.InsertAccount(Account{"u1", std::nullopt, "", true, "", 1});
        {
            auto inner = storage.Begin();
            storage.InsertAccount(Account{"u2", std::nullopt, "", true, "", 1});
        }
        tx->Commit();
    }
    EXPECT_TRUE(storage.FindAccount("u1"));
    EXPECT_FALSE(storage.FindAccount("u2"));
}

// The writer keeps the matches it reads in memory; a change that rolls back must not stay there.
TEST(SqliteStorage, AMatchChangeRolledBackIsNotFoundAfterwards) {
    SqliteStorage storage(":memory:");
    MatchRecord match;
    match.matchId = "m1";
    match.state = MatchState::Started;
    match.round = 1;
    storage.SaveMatch(match);
    ASSERT_TRUE(storage.FindMatch("m1"));
    {
        auto tx = storage.Begin();
        match.round = 2;
        storage.SaveMatch(match);
        {
            auto inner = storage.Begin();
            match.round = 3;
            storage.SaveMatch(match);
            EXPECT_EQ(storage.FindMatch("m1")->round, 3);
        }
        EXPECT_EQ(storage.FindMatch("m1")->round, 2);
        MatchRecord other;
        other.matchId = "m2";
        storage.SaveMatch(other);
    }
    EXPECT_EQ(storage.FindMatch("m1")->round, 1);
    EXPECT_FALSE(storage.FindMatch("m2"));
}

TEST(SqliteStorage, MessageIdsKeepIncreasingAcrossReopen) {
    const testsupport::TempFolder dir("zumbra-storage");
    const std::string file = (dir / "ids.db").string();
    std::string last;
    {
        SqliteStorage storage(file);
        for (int i = 0; i < 3; ++i) {
            const std::string id = storage.NextMessageId();
            EXPECT_GT(id, last);
            EXPECT_EQ(id.size(), 16u);
            last = id;
        }
    }
    SqliteStorage reopened(file);
    EXPECT_GT(reopened.NextMessageId(), last);
}

TEST(SqliteStorage, MessageIdsStayAboveEveryStoredIdAfterARolledBackReservation) {
    const testsupport::TempFolder dir("zumbra-storage");
    const std::string file = (dir / "ids.db").string();
    std::string last;
    {
        SqliteStorage storage(file);
        {
            // Enough ids to reserve more than one block, all given back.
            auto tx = storage.Begin();
            for (int i = 0; i < 2500; ++i) {
                storage.NextMessageId();
            }
        }
        auto tx = storage.Begin();
        for (int i = 0; i < 1500; ++i) {
            const std::string id = storage.NextMessageId();
            storage.InsertMessage("u1", InboxMessage{id, "{}"});
            last = std::max(last, id);
        }
        tx->Commit();
    }
    SqliteStorage reopened(file);
    EXPECT_GT(reopened.NextMessageId(), last);
}

// The count is kept in memory alongside the rows, so it must follow every change, including
// those of parts that roll back.
TEST(SqliteStorage, InboxCountFollowsWritesDeletesAndRollbacks) {
    SqliteStorage storage(":memory:");
    auto put = [&storage] {
        const std::string id = storage.NextMessageId();
        storage.InsertMessage("u1", InboxMessage{id, "{}"});
        return id;
    };
    const std::string first = put();
    put();
    EXPECT_EQ(storage.CountMessages("u1", 100), 2u);
    {
        auto tx = storage.Begin();
        put();
        {
            auto part = storage.Begin();
            put();
            storage.DeleteMessage("u1", first);
            EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
        }
        EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
        tx->Commit();
    }
    EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
    EXPECT_EQ(storage.CountMessages("u1", 2), 2u);
    {
        auto tx = storage.Begin();
        storage.DeleteInbox("u1");
        EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
    }
    EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
    {
        // First counted inside a part that rolls back, after that part wrote to the inbox.
        auto tx = storage.Begin();
        storage.InsertMessage("u2", InboxMessage{storage.NextMessageId(), "{}"});
        EXPECT_EQ(storage.CountMessages("u2", 100), 1u);
    }
    EXPECT_EQ(storage.CountMessages("u2", 100), 0u);
    EXPECT_TRUE(storage.DeleteMessage("u1", first));
    EXPECT_FALSE(storage.DeleteMessage("u1", first));
    EXPECT_EQ(storage.CountMessages("u1", 100), 2u);
    storage.DeleteInbox("u1");
    EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
}

TEST(SqliteStorage, NameKeysAreUnique) {
    SqliteStorage storage(":memory:");
    storage.SavePlayer(Player{"u1", "Ana", "ana", "es", 0, 0});
    EXPECT_THROW(storage.SavePlayer(Player{"u2", "ANA", "ana", "es", 0, 0}), StorageError);
    storage.SavePlayer(Player{"u3", "", "", "", 0, 0});
    storage.SavePlayer(Player{"u4", "", "", "", 0, 0});
    EXPECT_EQ(storage.FindPlayerByNameKey("ana")->uid, "u1");
}

TEST(SqliteStorage, LeaderboardOrdersByWinsThenEarlierWinAndSkipsNameless) {
    SqliteStorage storage(":memory:");
    storage.SavePlayer(Player{"u1", "Late", "late", "es", 5, 200});
    storage.SavePlayer(Player{"u2", "Early", "early", "fr", 5, 100});
    storage.SavePlayer(Player{"u3", "Top", "top", "it", 9, 300});
    storage.SavePlayer(Player{"u4", "", "", "", 20, 50});
    storage.SavePlayer(Player{"u5", "Zero", "zero", "", 0, 0});
    const auto board = storage.Leaderboard(100);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].displayName, "Top");
    EXPECT_EQ(board[1].displayName, "Early");
    EXPECT_EQ(board[2].displayName, "Late");
}

TEST(SqliteStorage, DeletingAnAccountRemovesItsInboxAndPlayer) {
    SqliteStorage storage(":memory:");
    storage.InsertAccount(Account{"u1", std::nullopt, "", true, "", 1});
    storage.SavePlayer(Player{"u1", "Ana", "ana", "es", 3, 1});
    storage.InsertMessage("u1", InboxMessage{storage.NextMessageId(), "{}"});
    storage.DeleteAccount("u1");
    EXPECT_FALSE(storage.FindPlayer("u1"));
    EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
}

}  // namespace
}  // namespace zumbra::server
