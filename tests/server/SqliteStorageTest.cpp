/*
 * Checks that what the storage answers always matches what its transactions left behind, although
 * it keeps matches, inbox counts and recent writes outside their tables. Tests that need no second
 * connection use an in-memory database; the others use a file in a temporary folder, so that a
 * reopened storage or a raw SQLite handle can show what was really written. Transactions nest: a
 * part that goes out of scope without Commit is undone alone, and the outer one decides the rest.
 * Many tests therefore make a change, drop it, and look again, both in the running storage and
 * after a reopen.
 */
#include "server/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "tests/support/TempFolder.h"

namespace zumbra::server {
namespace {

TEST(SqliteStorage, TransactionRollsBackUnlessCommitted) {
    SqliteStorage storage(":memory:");
    {
        // The object returned by Begin ends the transaction when its scope closes; without a
        // Commit, the insert is undone.
        auto tx = storage.Begin();
        storage.InsertAccount(Account{"u1", std::nullopt, "", true, "", 1});
    }
    EXPECT_FALSE(storage.FindAccount("u1"));
    {
        auto tx = storage.Begin();
        storage.InsertAccount(Account{"u1", std::nullopt, "", true, "", 1});
        {
            // A nested part: u2 goes with it, while u1, written by the outer transaction, stays
            // and is committed below.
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
    // Reads the match once before the transaction, so that a copy is already in memory when the
    // changes start.
    ASSERT_TRUE(storage.FindMatch("m1"));
    {
        auto tx = storage.Begin();
        match.round = 2;
        storage.SaveMatch(match);
        {
            auto inner = storage.Begin();
            match.round = 3;
            storage.SaveMatch(match);
            // Inside a part its own writes are visible. As the scopes close, the round must step
            // back from 3 to 2 and then to 1, not straight to the first value or stay at the last.
            EXPECT_EQ(storage.FindMatch("m1")->round, 3);
        }
        EXPECT_EQ(storage.FindMatch("m1")->round, 2);
        MatchRecord other;
        other.matchId = "m2";
        storage.SaveMatch(other);
    }
    // m2 was first saved inside the dropped transaction, so there is no earlier record to go back
    // to: it must be gone altogether.
    EXPECT_EQ(storage.FindMatch("m1")->round, 1);
    EXPECT_FALSE(storage.FindMatch("m2"));
}

// std::tie compares the fields in turn without copying them. A field added to MatchRecord must be
// added to both lists, or a column that is not stored would go unnoticed.
bool SameMatch(const MatchRecord& a, const MatchRecord& b) {
    return std::tie(a.matchId, a.state, a.creator, a.master, a.playerA, a.playerB, a.round,
                    a.movesRelayed, a.offerA, a.offerB, a.rematchAgreed, a.resultWinner,
                    a.resultVoid, a.createdMs, a.startedMs, a.endedMs) ==
           std::tie(b.matchId, b.state, b.creator, b.master, b.playerA, b.playerB, b.round,
                    b.movesRelayed, b.offerA, b.offerB, b.rematchAgreed, b.resultWinner,
                    b.resultVoid, b.createdMs, b.startedMs, b.endedMs);
}

// A match saved again is written in place, column by column: whatever changed, the stored row
// read back by a fresh connection is the record saved.
TEST(SqliteStorage, AMatchSavedAgainReadsBackAsSavedWhateverChanged) {
    const testsupport::TempFolder dir("zumbra-storage");
    const std::string file = (dir / "matches.db").string();
    MatchRecord first;
    first.matchId = "m1";
    first.state = MatchState::Open;
    first.creator = first.master = first.playerA = "ua";
    first.round = 1;
    first.createdMs = 10;
    // The changes build on each other, since each is applied to the record the previous one left.
    // The first changes nothing, because saving an identical record must work too.
    const std::vector<std::function<void(MatchRecord&)>> changes{
        [](MatchRecord&) {},
        [](MatchRecord& m) { m.movesRelayed = true; },
        [](MatchRecord& m) {
            m.state = MatchState::Started;
            m.playerB = "ub";
            m.startedMs = 20;
        },
        [](MatchRecord& m) {
            m.round = 2;
            m.movesRelayed = false;
            m.offerA = m.offerB = m.rematchAgreed = true;
        },
        [](MatchRecord& m) {
            m.master = "ub";
            m.resultWinner = "ub";
            m.resultVoid = true;
        },
        [](MatchRecord& m) {
            // Also alters the creator, the first player and the creation time, so columns set at
            // the start are covered by the update as well.
            m.state = MatchState::Ended;
            m.creator = "uc";
            m.playerA = "uc";
            m.createdMs = 11;
            m.endedMs = 30;
        },
    };
    MatchRecord match = first;
    {
        SqliteStorage storage(file);
        storage.SaveMatch(match);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(i);
            changes[i](match);
            storage.SaveMatch(match);
            // A second connection has none of the first one's memory, so it can only return what
            // is in the file.
            SqliteStorage fresh(file);
            const auto stored = fresh.FindMatch("m1");
            ASSERT_TRUE(stored);
            EXPECT_TRUE(SameMatch(*stored, match));
        }
        // A change rolled back leaves the row and the memory as they were.
        {
            // The record saved here is a copy; match itself keeps its round and serves as the
            // expected value afterwards.
            auto tx = storage.Begin();
            MatchRecord undone = match;
            undone.round = 9;
            storage.SaveMatch(undone);
        }
        EXPECT_TRUE(SameMatch(*storage.FindMatch("m1"), match));
    }
    SqliteStorage reopened(file);
    EXPECT_TRUE(SameMatch(*reopened.FindMatch("m1"), match));
}

// A purge forgets the records it deletes and keeps every other one in memory, where the next
// relay finds it without reading it again.
TEST(SqliteStorage, PurgingFinishedMatchesForgetsOnlyThoseItDeletes) {
    const testsupport::TempFolder dir("zumbra-storage");
    const std::string file = (dir / "purge.db").string();
    SqliteStorage storage(file);
    struct Case {
        const char* id;
        MatchState state;
        std::int64_t endedMs;
        bool purged;
    };
    // With the limit at 500, an end at 100 is purged and one at 900 is kept. The started and open
    // matches have an end of 0, which is below the limit too, so only their state saves them.
    const Case cases[] = {
        {"ended-old", MatchState::Ended, 100, true},
        {"cancelled-old", MatchState::Cancelled, 100, true},
        {"abandoned-old", MatchState::Abandoned, 100, true},
        {"ended-recent", MatchState::Ended, 900, false},
        {"started", MatchState::Started, 0, false},
        {"open", MatchState::Open, 0, false},
    };
    for (const Case& c : cases) {
        MatchRecord match;
        match.matchId = c.id;
        match.state = c.state;
        match.round = 1;
        match.endedMs = c.endedMs;
        storage.SaveMatch(match);
    }
    storage.PurgeFinishedMatches(500);
    // Behind the storage's back: a record still in memory keeps its round.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // Sets every round left in the file to 7. A later find that returns 1 was answered from
    // memory; a 7 would mean that the purge had dropped the record and it was read again.
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE matches SET round = 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = storage.FindMatch(c.id);
        // Stops on a mismatch, since a purged match must be missing and a kept one present before
        // its round means anything.
        ASSERT_EQ(found.has_value(), !c.purged);
        if (found) {
            EXPECT_EQ(found->round, 1);
        }
    }
}

TEST(SqliteStorage, MessageIdsKeepIncreasingAcrossReopen) {
    const testsupport::TempFolder dir("zumbra-storage");
    const std::string file = (dir / "ids.db").string();
    // Starts empty, so the first id is greater in any case. Ids are compared as strings, which
    // follows their order because all have the same width of 16.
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
    // The counter must not start over with the process, or new messages would sort before stored
    // ones or take their ids.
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
            // None of these ids is used for a message. What matters is that the rollback also
            // undoes whatever the storage noted in the database about the ids it had handed out.
            for (int i = 0; i < 2500; ++i) {
                storage.NextMessageId();
            }
        }
        auto tx = storage.Begin();
        for (int i = 0; i < 1500; ++i) {
            const std::string id = storage.NextMessageId();
            storage.InsertMessage("u1", InboxMessage{id, "{}"});
            // Takes the largest id instead of the latest, so the check holds against every stored
            // id even if they were not handed out in order.
            last = std::max(last, id);
        }
        tx->Commit();
    }
    SqliteStorage reopened(file);
    // If the storage still believed in the reservation that was rolled back, the file would record
    // too low a mark and the reopened storage would hand out ids already in the inbox.
    EXPECT_GT(reopened.NextMessageId(), last);
}

// The count is kept in memory alongside the rows, so it must follow every change, including
// those of parts that roll back.
TEST(SqliteStorage, InboxCountFollowsWritesDeletesAndRollbacks) {
    SqliteStorage storage(":memory:");
    // Each call adds one message to u1's inbox and returns its id, so the counts below can be
    // followed by hand.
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
            // Three before the part, plus one put and minus one delete, is three again. After the
            // rollback it is three as well, but made up of different messages.
            EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
        }
        EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
        tx->Commit();
    }
    EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
    // The second argument caps the answer: three messages counted with a limit of 2 give 2.
    EXPECT_EQ(storage.CountMessages("u1", 2), 2u);
    {
        auto tx = storage.Begin();
        // Emptying the inbox brings the count to 0 at once, and dropping the transaction must
        // bring back 3, not leave the 0 in memory.
        storage.DeleteInbox("u1");
        EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
    }
    EXPECT_EQ(storage.CountMessages("u1", 100), 3u);
    {
        // First counted inside a part that rolls back, after that part wrote to the inbox.
        auto tx = storage.Begin();
        storage.InsertMessage("u2", InboxMessage{storage.NextMessageId(), "{}"});
        // The count taken here includes a row that is about to vanish. If it were kept, u2 would
        // show one message in an empty inbox.
        EXPECT_EQ(storage.CountMessages("u2", 100), 1u);
    }
    EXPECT_EQ(storage.CountMessages("u2", 100), 0u);
    // This message was deleted before only in the part that was rolled back, so it is still there
    // to delete. The second attempt finds nothing and says so.
    EXPECT_TRUE(storage.DeleteMessage("u1", first));
    EXPECT_FALSE(storage.DeleteMessage("u1", first));
    EXPECT_EQ(storage.CountMessages("u1", 100), 2u);
    storage.DeleteInbox("u1");
    EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
}

TEST(SqliteStorage, NameKeysAreUnique) {
    SqliteStorage storage(":memory:");
    storage.SavePlayer(Player{"u1", "Ana", "ana", "es", 0, 0});
    // The display names differ but the keys are equal, and it is the key that must be unique.
    EXPECT_THROW(storage.SavePlayer(Player{"u2", "ANA", "ana", "es", 0, 0}), StorageError);
    storage.SavePlayer(Player{"u3", "", "", "", 0, 0});
    storage.SavePlayer(Player{"u4", "", "", "", 0, 0});
    // The refused save must not have taken the key over from u1.
    EXPECT_EQ(storage.FindPlayerByNameKey("ana")->uid, "u1");
}

TEST(SqliteStorage, LeaderboardOrdersByWinsThenEarlierWinAndSkipsNameless) {
    SqliteStorage storage(":memory:");
    storage.SavePlayer(Player{"u1", "Late", "late", "es", 5, 200});
    storage.SavePlayer(Player{"u2", "Early", "early", "fr", 5, 100});
    storage.SavePlayer(Player{"u3", "Top", "top", "it", 9, 300});
    storage.SavePlayer(Player{"u4", "", "", "", 20, 50});
    storage.SavePlayer(Player{"u5", "Zero", "zero", "", 0, 0});
    // Top leads with 9 wins. Early and Late both have 5, and Early's win at 100 comes before
    // Late's at 200. Neither u4, despite 20 wins, nor Zero with none is listed, which leaves
    // three.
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
    // One call has to clear three places, and the inbox count kept in memory must follow the
    // deleted rows.
    storage.DeleteAccount("u1");
    EXPECT_FALSE(storage.FindPlayer("u1"));
    EXPECT_EQ(storage.CountMessages("u1", 100), 0u);
}

// Inbox rows and stored answers go to logs first and reach their tables a few users per pass,
// and leave the logs a chunk per pass once a sweep through the users has folded them: whatever
// part was folded or gone from the logs when the process ended, the data reads the same, before
// and after a reopen, and a message deleted before its fold does not come back.
class WrittenBehind : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WrittenBehind, ReadsTheSameHoweverFarTheFoldGotAndAfterAReopen) {
    const testsupport::TempFolder dir;
    const std::string path = (dir / "data.db").string();
    JournalOptions options;
    options.foldCycleMs = 0;
    options.foldPassMs = 0;
    // Small beside the 60 messages and 60 answers written before the passes, so that a low number
    // of passes stops partway.
    options.foldRowsPerPass = 7;
    // The ids each user should have, oldest first. It is kept by hand next to the writes and is
    // the measure for the storage before and after the reopen.
    std::map<std::string, std::vector<std::string>> expected;
    auto check = [&](SqliteStorage& storage) {
        for (const auto& [uid, ids] : expected) {
            SCOPED_TRACE(uid);
            std::vector<std::string> listed;
            for (const InboxMessage& m : storage.ListMessages(uid)) {
                // Each body contains its own id, so a message joined with another one's body would
                // show up here.
                EXPECT_EQ(m.bodyJson, "{\"id\":\"" + m.id + "\"}");
                listed.push_back(m.id);
            }
            EXPECT_EQ(listed, ids);
            EXPECT_EQ(storage.CountMessages(uid, 1000), ids.size());
            // The line after it takes the last id, which needs a list that is not empty.
            ASSERT_FALSE(ids.empty());
            EXPECT_TRUE(storage.FindMessage(uid, ids.back()));
        }
        for (int i = 0; i < 120; ++i) {
            const auto answer =
                storage.FindRequestAnswer("s" + std::to_string(i % 5), "r" + std::to_string(i), 0);
            ASSERT_TRUE(answer) << i;
            EXPECT_EQ(answer->body, "ok" + std::to_string(i));
        }
        EXPECT_FALSE(storage.FindRequestAnswer("s1", "rolled-back", 0));
        // The last argument is the earliest time an answer may have been stored: r0 was stored at
        // 1000, so asking from 1,000,000 on finds nothing.
        EXPECT_FALSE(storage.FindRequestAnswer("s0", "r0", 1'000'000));
    };
    {
        SqliteStorage storage(path, options);
        auto write = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                // Messages go round seven users and answers round five, so the two kinds do not
                // fall on the same users in step.
                const std::string uid = "u" + std::to_string(i % 7);
                const std::string id = storage.NextMessageId();
                storage.InsertMessage(uid, InboxMessage{id, "{\"id\":\"" + id + "\"}"});
                expected[uid].push_back(id);
                storage.SaveRequestAnswer("s" + std::to_string(i % 5), "r" + std::to_string(i),
                                          StoredAnswer{200, "ok" + std::to_string(i)}, 1000 + i);
            }
        };
        write(0, 60);
        for (std::size_t pass = 0; pass < GetParam(); ++pass) {
            storage.FoldWrittenBehind();
        }
        {
            auto tx = storage.Begin();
            // Written after the passes, so these rows are still in the logs while some of the
            // first 60 may have reached their tables. Reads must join the two without gaps or
            // doubles.
            write(60, 120);
            {
                auto part = storage.Begin();
                // Written directly and not noted in expected, because this part is rolled back. If
                // it survived, u1's list would be one too long.
                storage.InsertMessage("u1", InboxMessage{storage.NextMessageId(), "{}"});
                storage.SaveRequestAnswer("s1", "rolled-back", StoredAnswer{200, "no"}, 5);
            }
            tx->Commit();
        }
        for (std::vector<std::string>* ids : {&expected["u2"], &expected["u3"]}) {
            // The pointer tells which user the list belongs to; a std::map does not move its
            // elements, so the addresses stay valid. These oldest messages date from before the
            // passes and may have been folded already.
            EXPECT_TRUE(storage.DeleteMessage(ids == &expected["u2"] ? "u2" : "u3", ids->front()));
            ids->erase(ids->begin());
        }
        // The last message of u2 is number 114, written after the passes, so this delete hits one
        // that is only in the logs.
        EXPECT_TRUE(storage.DeleteMessage("u2", expected["u2"].back()));
        expected["u2"].pop_back();
        check(storage);
    }
    SqliteStorage reopened(path, options);
    check(reopened);
}

// The answers stored before the start are in their table, where older versions kept them all:
// found and purged beside the run's own, which join them at the next start.
TEST(SqliteStorage, AnswersStoredBeforeTheStartAreFoundAndPurgedBesideTheRunsOwn) {
    const testsupport::TempFolder dir;
    const std::string path = (dir / "data.db").string();
    { SqliteStorage created(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Writes straight to the table, past the storage, to get rows that were there before the next
    // start.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO request_answers(uid, request_id, status, body, stored) "
                     "VALUES ('u', 'new', 200, 'kept', 5000), ('u', 'old', 409, 'gone', 1000)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteStorage storage(path);
        const auto old = storage.FindRequestAnswer("u", "old", 0);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->status, 409);
        // Saved by the running storage, so it exists beside the two table rows and joins them only
        // when the file is opened again.
        storage.SaveRequestAnswer("u", "newest", StoredAnswer{200, "late"}, 6000);
        auto tx = storage.Begin();
        // Of the times 1000, 5000 and 6000 only the first lies before 2000, so exactly one answer
        // goes.
        EXPECT_EQ(storage.PurgeRequestAnswers(2000, 10), 1u);
        tx->Commit();
        EXPECT_FALSE(storage.FindRequestAnswer("u", "old", 0));
    }
    SqliteStorage reopened(path);
    EXPECT_FALSE(reopened.FindRequestAnswer("u", "old", 0));
    // The readers find them too, up to the newest one's own time.
    const auto reader = reopened.OpenReader();
    ASSERT_TRUE(reader);
    // The same questions go to the writing storage and to a reader. The cast gives both pointers
    // one type, which the list needs.
    for (Storage* from : {static_cast<Storage*>(&reopened), reader.get()}) {
        for (const auto& [id, body] : {std::pair{"new", "kept"}, std::pair{"newest", "late"}}) {
            SCOPED_TRACE(id);
            // An answer stored at exactly the time asked for still counts, as the one at 5000
            // shows; the two checks below put the edge between 6000 and 6001.
            const auto answer = from->FindRequestAnswer("u", id, 5000);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->body, body);
        }
        EXPECT_TRUE(from->FindRequestAnswer("u", "newest", 6000));
        EXPECT_FALSE(from->FindRequestAnswer("u", "newest", 6001));
    }
}

// With 0 passes the reopen finds everything still in the logs; the larger numbers end the run with
// the fold further along.
INSTANTIATE_TEST_SUITE_P(FoldPasses, WrittenBehind, ::testing::Values(0, 1, 3, 12, 40));

}  // namespace
}  // namespace zumbra::server
