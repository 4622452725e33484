#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/AnswerIndex.h"
#include "server/HotIndex.h"
#include "server/Storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zumbra::server {

// How the write-ahead journal is folded back into the data file.
struct JournalOptions {
    // Period of the background checkpoints, which never hold up the writer.
    std::int64_t checkpointIntervalMs = 250;
    // The bound of the journal under sustained load. From half of it on, the background passes
    // run back to back and the writer folds the journal back between transactions once they
    // have left it little to copy, so that it starts over; a fold holds the writer for those
    // frames and their file syncs (the passes sync what they copied), which take longer when
    // the disk is busy, so the rest is headroom. Past it, the writer waits for a running pass
    // and the journal is truncated.
    std::int64_t limitBytes = 64LL * 1024 * 1024;
    // A sweep folding the rows written behind into their tables takes about this long, so that
    // the rows of a user in that time share their pages; with 0, as few passes as their rows
    // allow.
    std::int64_t foldCycleMs = 1000;
    // The least time between two passes of the sweeps; each holds up the relays.
    std::int64_t foldPassMs = 5;
    // The rows a pass copies beyond those logged since the last; it copies a user's at once.
    std::size_t foldRowsPerPass = 96;
    // The time after which a pass copies no further user's rows (0: no bound), so that a pass
    // that catches up after a slow spell does not make one itself.
    std::int64_t foldPassBudgetUs = 1000;
};

// Storage in one SQLite file (WAL, one connection for all reads and writes, prepared statements
// cached by text, checkpoints on a background connection). ":memory:" gives a private in-memory
// database. Transactions nest as savepoints.
class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::string& path, JournalOptions journal = {});
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::unique_ptr<Transaction> Begin() override;
    std::unique_ptr<Storage> OpenReader() override;
    bool JournalNeedsFolding() const override;
    void FoldJournal() override;
    void FoldWrittenBehind() override;

    void InsertAccount(const Account& account) override;
    std::optional<Account> FindAccount(const std::string& uid) override;
    std::optional<Account> FindAccountByEmail(const std::string& email) override;
    void UpdateAccount(const Account& account) override;
    void TouchAccount(const std::string& uid, std::int64_t nowMs) override;
    std::vector<std::string> ListAnonymousUnusedSince(std::int64_t usedBeforeMs,
                                                      std::size_t limit) override;
    void DeleteAccount(const std::string& uid) override;

    void InsertIdToken(const std::string& tokenHash, const std::string& uid,
                       std::int64_t expiresMs) override;
    std::optional<std::string> FindIdTokenUser(const std::string& tokenHash,
                                               std::int64_t nowMs) override;
    void DeleteIdToken(const std::string& tokenHash) override;
    void InsertSession(const SessionRecord& session) override;
    std::optional<SessionRecord> FindSession(const std::string& tokenHash) override;
    void UpdateSession(const SessionRecord& session) override;
    void DeleteSession(const std::string& tokenHash) override;
    void DeleteSessionFamily(const std::string& family) override;
    void InsertResetToken(const std::string& tokenHash, const std::string& uid,
                          std::int64_t expiresMs) override;
    std::optional<std::string> TakeResetToken(const std::string& tokenHash,
                                              std::int64_t nowMs) override;
    void DeleteTokensOf(const std::string& uid) override;
    void PurgeExpiredTokens(std::int64_t nowMs, std::int64_t rotatedBeforeMs) override;

    std::optional<Player> FindPlayer(const std::string& uid) override;
    std::optional<Player> FindPlayerByNameKey(const std::string& nameKey) override;
    std::optional<std::string> NameKeyHolder(const std::string& nameKey) override;
    void SavePlayer(const Player& player) override;
    void DeletePlayer(const std::string& uid) override;
    std::vector<LeaderboardEntry> Leaderboard(std::size_t limit) override;

    void SaveMatch(const MatchRecord& match) override;
    std::optional<MatchRecord> FindMatch(const std::string& matchId) override;
    std::optional<MatchRecord> FindOldestSearch(const std::string& excludingUid,
                                                std::int64_t createdAfterMs) override;
    std::vector<MatchRecord> ListOpenMatches(const std::string& excludingUid,
                                             std::int64_t createdAfterMs,
                                             std::size_t limit) override;
    std::vector<MatchRecord> ListUnfinishedMatchesOf(const std::string& uid) override;
    std::vector<MatchRecord> ListMatchesInState(MatchState state) override;
    void PurgeFinishedMatches(std::int64_t endedBeforeMs) override;
    void AppendRefereeStep(const std::string& matchId, int round, const RefereeStep& step) override;
    std::vector<RefereeStep> ListRefereeSteps(const std::string& matchId, int round) override;

    std::string NextMessageId() override;
    void InsertMessage(const std::string& uid, const InboxMessage& message) override;
    std::vector<InboxMessage> ListMessages(const std::string& uid) override;
    std::optional<InboxMessage> FindMessage(const std::string& uid, const std::string& id) override;
    bool DeleteMessage(const std::string& uid, const std::string& id) override;
    void DeleteInbox(const std::string& uid) override;
    std::size_t CountMessages(const std::string& uid, std::size_t limit) override;

    void SaveRequestAnswer(const std::string& uid, const std::string& requestId,
                           const StoredAnswer& answer, std::int64_t nowMs) override;
    std::optional<StoredAnswer> FindRequestAnswer(const std::string& uid,
                                                  const std::string& requestId,
                                                  std::int64_t sinceMs) override;
    std::size_t PurgeRequestAnswers(std::int64_t storedBeforeMs, std::size_t most) override;

    void InsertPushToken(const std::string& tokenHash, std::int64_t createdMs) override;
    bool HasPushToken(const std::string& tokenHash) override;
    std::size_t AddTopic(const std::string& tokenHash, const std::string& topic) override;
    std::vector<std::string> ListTopics(const std::string& tokenHash) override;
    void InsertAnalyticsEvent(const std::string& name, const std::string& paramsJson,
                              std::int64_t clientMs, std::int64_t receivedMs) override;
    std::size_t CountAnalyticsEvents() override;

    std::size_t PurgeAnalyticsEvents(std::int64_t receivedBeforeMs) override;

    void InsertMail(const OutboxMail& mail) override;
    std::vector<OutboxMail> ListMail() override;
    std::size_t PurgeMail(std::int64_t nowMs, std::int64_t createdBeforeMs) override;

    class Statement;

private:
    class SavepointTransaction;
    struct ReaderTag {};
    // A row written behind: in its log with the transaction that makes it, in its table later.
    struct LoggedRow {
        std::int64_t seq = 0;
        std::string key;  // the message id
        std::string body;
        bool folded = false;  // in the table too, until the log lets it go
    };
    using Clock = std::chrono::steady_clock;
    // A pass through the users of a log, in key order.
    struct Sweeping {
        std::string from;  // the next user to fold is the first from this key on
        bool ended = true;
        std::size_t users = 0;  // when it started, for its pace
        std::size_t swept = 0;
        Clock::time_point started{};
    };
    // How far the rows of a log are folded and gone from it.
    struct FoldProgress {
        Sweeping sweep;
        // Every row below it is folded once the sweep that set it has ended.
        std::int64_t cycleStartSeq = 1;
        // Rows below it are folded; those from `truncatedBelow` on are still in the log.
        std::int64_t foldedBelow = 1;
        std::int64_t truncatedBelow = 1;
        std::int64_t seqAtLastPass = 1;
    };
    // The rows of one log by user in key order, each user's in log order; the unfolded ones are
    // the last.
    struct WrittenBehind : FoldProgress {
        std::map<std::string, std::vector<LoggedRow>, std::less<>> byUser;
        std::int64_t nextSeq = 1;
        // Folded rows below it are gone from the log, and leave the memory from the user at
        // `forgetFrom` on.
        std::int64_t goneBelow = 1;
        std::optional<std::string> forgetFrom;
    };
    SqliteStorage(const std::string& path, std::shared_ptr<HotIndex> hot, ReaderTag);

    // Applies a change to the in-memory index once the change is committed.
    void OnCommit(std::function<void(HotIndex&)> change);
    // Puts back a change to this object's own memory if the open transaction rolls back.
    void OnRollback(std::function<void()> undo);
    std::size_t& InboxCount(const std::string& uid);
    void ChangeInboxCount(const std::string& uid, std::ptrdiff_t delta);
    void ForgetInboxCount(const std::string& uid);
    void RememberMatch(const MatchRecord& match);
    bool UpdateStoredMatch(const MatchRecord& stored, const MatchRecord& m);
    void RememberSaved(const MatchRecord& m);
    void NoteNewestEarlierAnswer();
    void LogRow(WrittenBehind& log, const std::string& uid, LoggedRow row);
    void ForgetLogged(WrittenBehind& log, const std::string& uid, std::size_t index);
    // Answers how many rows it copied.
    std::size_t FoldUser(WrittenBehind& log, const std::string& uid);
    void Sweep(WrittenBehind& log, Clock::time_point now, std::size_t& rowsLeft);
    void TruncateLog(WrittenBehind& log, std::size_t most);
    void ForgetFolded(WrittenBehind& log, std::size_t users);
    void RecoverLogs();
    std::size_t UnfoldedMessages(const std::string& uid) const;
    void LoadHotIndex();
    void CheckIntegrity(const std::string& path);
    void Migrate();
    bool HasColumn(const std::string& table, const std::string& column);

    Statement Prepare(std::string_view sql);
    void Execute(const std::string& sql);
    void StartCheckpointer(const std::string& path);
    std::int64_t Checkpoint();
    // Called by the writer's commits with the journal's length after them.
    void JournalCommitted(std::int64_t frames);
    // The frames the passes have not copied are few enough for the writer to copy them, or
    // the given part of that.
    bool TopUpIsSmall(std::int64_t share) const;
    void SyncCopied();

    std::string path_;
    bool reader_ = false;
    JournalOptions journal_;
    // A frame of the journal: a page and its header.
    std::int64_t frameBytes_ = 4096;
    sqlite3* db_ = nullptr;
    sqlite3* checkpointDb_ = nullptr;
    // The data file and its journal, for the background passes to write out: -1 when not open.
    int dataFd_ = -1;
    int journalFd_ = -1;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    std::condition_variable passEnded_;
    bool stopCheckpoints_ = false;
    // Only one checkpoint runs at a time, and one that finds another running fails at once: the
    // writer folds only between passes, and has the background wait meanwhile.
    bool passRunning_ = false;
    bool writerFolding_ = false;
    // Set by the writer when the journal should be folded: the background passes then follow
    // each other until little is left for the writer's own top-up.
    std::atomic<bool> foldWanted_{false};
    // Frames in the journal after the last commit, as the journal reports them.
    std::atomic<std::int64_t> journalFrames_{0};
    // Frames of the journal the background passes have copied and synced, and the journal they
    // were of: it starts over after each fold.
    std::atomic<std::int64_t> copiedFrames_{0};
    std::atomic<std::uint64_t> journalGeneration_{0};
    // Looked up by the text as written at the call, without making a string of it first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
    int savepointDepth_ = 0;
    std::shared_ptr<HotIndex> hot_ = std::make_shared<HotIndex>();
    // The newest answer an earlier run left, as the writer found at the start: later ones are the
    // run's own, in its log. Unknown, every lookup goes to the table.
    std::int64_t newestEarlierAnswerMs_ = std::numeric_limits<std::int64_t>::max();
    std::vector<std::function<void(HotIndex&)>> uncommitted_;
    std::vector<std::function<void()>> undo_;
    std::int64_t nextMessageId_ = 0;
    std::int64_t reservedMessageIds_ = 0;
    // Inbox sizes of the users counted since the start, kept with every change.
    std::unordered_map<std::string, std::size_t> inboxCounts_;
    // The writer's matches as its own view of the data has them: every relay reads its match,
    // and reading the row costs more than the rest of the relay's checks.
    std::unordered_map<std::string, MatchRecord> matches_;
    // Every relay writes a row into its receiver's part of the inbox and one into its sender's
    // stored answers: written in place, each costs a page of its own in the journal. The inbox
    // rows go to a log instead, which takes them at its end, and are copied into their table a
    // few users at a time in key order, so that a page takes a user's rows of a whole cycle.
    WrittenBehind inboxLog_;
    // This run's answers stay in their log, which keeps them in the order they came; this finds
    // them.
    AnswerIndex answers_;
    std::int64_t nextAnswerSeq_ = 1;
    Clock::time_point lastFoldPass_{};
};

}  // namespace zumbra::server
