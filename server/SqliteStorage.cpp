#include "server/SqliteStorage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zumbra::server {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
    uid TEXT PRIMARY KEY, email TEXT UNIQUE, pw_hash TEXT NOT NULL, anon INTEGER NOT NULL,
    profile_name TEXT NOT NULL, created INTEGER NOT NULL, last_used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions(
    token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, exp INTEGER NOT NULL,
    grace_until INTEGER NOT NULL, family TEXT NOT NULL DEFAULT '',
    successor TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS id_tokens(
    token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, exp INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS id_tokens_uid ON id_tokens(uid);
CREATE TABLE IF NOT EXISTS reset_tokens(
    token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, exp INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players(
    uid TEXT PRIMARY KEY, display_name TEXT NOT NULL, name_key TEXT UNIQUE,
    country TEXT NOT NULL, wins INTEGER NOT NULL, last_win INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS players_wins ON players(wins DESC, last_win ASC);
CREATE TABLE IF NOT EXISTS matches(
    match_id TEXT PRIMARY KEY, state INTEGER NOT NULL, creator TEXT NOT NULL,
    master TEXT NOT NULL, a TEXT NOT NULL, b TEXT NOT NULL, round INTEGER NOT NULL,
    moves_relayed INTEGER NOT NULL, offer_a INTEGER NOT NULL, offer_b INTEGER NOT NULL,
    agreed INTEGER NOT NULL, result_winner TEXT NOT NULL, result_void INTEGER NOT NULL,
    created INTEGER NOT NULL, started INTEGER NOT NULL, ended INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS matches_state ON matches(state, created);
CREATE INDEX IF NOT EXISTS matches_a ON matches(a);
CREATE INDEX IF NOT EXISTS matches_b ON matches(b);
CREATE TABLE IF NOT EXISTS inbox(
    uid TEXT NOT NULL, msg_id TEXT NOT NULL, body_json TEXT NOT NULL,
    PRIMARY KEY(uid, msg_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS msg_seq(id INTEGER PRIMARY KEY CHECK(id = 0), next INTEGER NOT NULL);
INSERT OR IGNORE INTO msg_seq(id, next) VALUES (0, 1);
CREATE TABLE IF NOT EXISTS request_answers(
    uid TEXT NOT NULL, request_id TEXT NOT NULL, status INTEGER NOT NULL, body TEXT NOT NULL,
    stored INTEGER NOT NULL, PRIMARY KEY(uid, request_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS request_answers_stored ON request_answers(stored);
CREATE TABLE IF NOT EXISTS referee_steps(
    match_id TEXT NOT NULL, round INTEGER NOT NULL, seq INTEGER NOT NULL, kind INTEGER NOT NULL,
    sender TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY(match_id, round, seq)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS push_tokens(token_hash TEXT PRIMARY KEY, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS topics(
    token_hash TEXT NOT NULL, topic TEXT NOT NULL, PRIMARY KEY(token_hash, topic)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS analytics(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, params TEXT NOT NULL, client_ts INTEGER NOT NULL,
    received INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS analytics_received ON analytics(received);
CREATE TABLE IF NOT EXISTS inbox_log(
    seq INTEGER PRIMARY KEY, uid TEXT NOT NULL, msg_id TEXT NOT NULL, body_json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS answer_log(
    seq INTEGER PRIMARY KEY, uid TEXT NOT NULL, request_id TEXT NOT NULL, status INTEGER NOT NULL,
    body TEXT NOT NULL, stored INTEGER NOT NULL);
)sql";

constexpr const char* kOutboxSchema = R"sql(
CREATE TABLE IF NOT EXISTS outbox(
    id INTEGER PRIMARY KEY, to_addr TEXT NOT NULL, kind TEXT NOT NULL, sealed TEXT NOT NULL,
    created INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS outbox_created ON outbox(created);
)sql";

constexpr std::int64_t kWriterCacheKiB = 64 * 1024;
// Each relay changes a page of its receiver's inbox and one of its sender's request answers, and
// the journal takes whole pages: smaller pages write less per relay, so the journal is folded
// back less often. Below this size the inbox rows of deals would no longer fit in their page.
constexpr std::int64_t kNewFilePageBytes = 2048;
constexpr std::int64_t kMessageIdBlock = 1000;
constexpr std::size_t kAnswersPerIndexPart = 16 * 1024;
constexpr std::int64_t kFrameHeaderBytes = 24;
// Users whose folded rows a fold pass lets go of, once they are gone from the log: a sweep's
// users in a few dozen passes.
constexpr std::size_t kUsersForgottenPerPass = 64;

}  // namespace

// A cached prepared statement in use: bound on creation, reset and cleared when it goes away.
class SqliteStorage::Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const std::string& value) {
        Check(sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindNullable(const std::optional<std::string>& value) {
        if (!value) {
            Check(sqlite3_bind_null(stmt_, ++index_));
            return *this;
        }
        return Bind(*value);
    }
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, ++index_, value));
        return *this;
    }
    Statement& Bind(bool value) { return Bind(static_cast<std::int64_t>(value ? 1 : 0)); }

    // True while a row is available.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    void Run() {
        while (Step()) {
        }
    }

    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(bytes))
                    : std::string();
    }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) {
            throw StorageError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    int index_ = 0;
};

// The outermost transaction takes the write lock at once: one that first reads and then finds
// the lock held (by a checkpoint folding the journal back) could not wait for it and would fail.
class SqliteStorage::SavepointTransaction final : public Storage::Transaction {
public:
    explicit SavepointTransaction(SqliteStorage& owner)
        : owner_(owner),
          outermost_(owner.savepointDepth_ == 0),
          name_("t" + std::to_string(++owner.savepointDepth_)),
          staged_(owner.uncommitted_.size()),
          undoMark_(owner.undo_.size()) {
        owner_.Prepare(outermost_ ? "BEGIN IMMEDIATE" : "SAVEPOINT " + name_).Run();
    }
    ~SavepointTransaction() override {
        if (!done_) {
            try {
                if (outermost_) {
                    owner_.Prepare("ROLLBACK").Run();
                } else {
                    owner_.Prepare("ROLLBACK TO " + name_).Run();
                    owner_.Prepare("RELEASE " + name_).Run();
                }
            } catch (const StorageError&) {
                // The connection is already unusable; the outer caller reports the first error.
            }
            owner_.uncommitted_.resize(staged_);
            while (owner_.undo_.size() > undoMark_) {
                owner_.undo_.back()();
                owner_.undo_.pop_back();
            }
        }
        --owner_.savepointDepth_;
    }
    SavepointTransaction(const SavepointTransaction&) = delete;
    SavepointTransaction& operator=(const SavepointTransaction&) = delete;

    void Commit() override {
        owner_.Prepare(outermost_ ? "COMMIT" : "RELEASE " + name_).Run();
        done_ = true;
        if (outermost_) {
            for (auto& change : owner_.uncommitted_) {
                change(*owner_.hot_);
            }
            owner_.uncommitted_.clear();
            owner_.undo_.clear();
        }
    }

private:
    SqliteStorage& owner_;
    bool outermost_;
    std::string name_;
    std::size_t staged_;
    std::size_t undoMark_;
    bool done_ = false;
};

namespace {

Account ReadAccount(const SqliteStorage::Statement& s) {
    Account a;
    a.uid = s.Text(0);
    if (!s.IsNull(1)) {
        a.email = s.Text(1);
    }
    a.passwordHash = s.Text(2);
    a.anonymous = s.Int(3) != 0;
    a.profileName = s.Text(4);
    a.createdMs = s.Int(5);
    return a;
}

Player ReadPlayer(const SqliteStorage::Statement& s) {
    Player p;
    p.uid = s.Text(0);
    p.displayName = s.Text(1);
    p.nameKey = s.IsNull(2) ? std::string() : s.Text(2);
    p.country = s.Text(3);
    p.wins = s.Int(4);
    p.lastWinMs = s.Int(5);
    return p;
}

MatchRecord ReadMatch(const SqliteStorage::Statement& s) {
    MatchRecord m;
    m.matchId = s.Text(0);
    m.state = static_cast<MatchState>(s.Int(1));
    m.creator = s.Text(2);
    m.master = s.Text(3);
    m.playerA = s.Text(4);
    m.playerB = s.Text(5);
    m.round = static_cast<int>(s.Int(6));
    m.movesRelayed = s.Int(7) != 0;
    m.offerA = s.Int(8) != 0;
    m.offerB = s.Int(9) != 0;
    m.rematchAgreed = s.Int(10) != 0;
    m.resultWinner = s.Text(11);
    m.resultVoid = s.Int(12) != 0;
    m.createdMs = s.Int(13);
    m.startedMs = s.Int(14);
    m.endedMs = s.Int(15);
    return m;
}

template <typename Read>
auto FirstRow(SqliteStorage::Statement& s, Read read) -> std::optional<decltype(read(s))> {
    if (!s.Step()) {
        return std::nullopt;
    }
    return read(s);
}

template <typename Read>
auto AllRows(SqliteStorage::Statement& s, Read read) -> std::vector<decltype(read(s))> {
    std::vector<decltype(read(s))> rows;
    while (s.Step()) {
        rows.push_back(read(s));
    }
    return rows;
}

std::int64_t StateCode(MatchState state) {
    return static_cast<std::int64_t>(state);
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path, std::shared_ptr<HotIndex> hot, ReaderTag)
    : path_(path), reader_(true), hot_(std::move(hot)) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + path + " for reading: " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

std::unique_ptr<Storage> SqliteStorage::OpenReader() {
    if (path_.empty() || path_ == ":memory:") {
        return nullptr;
    }
    std::unique_ptr<SqliteStorage> reader(new SqliteStorage(path_, hot_, ReaderTag{}));
    reader->newestEarlierAnswerMs_ = newestEarlierAnswerMs_;
    return reader;
}

// Only the start puts answers into their table (the run's own stay in its log until the next),
// so a lookup for ones newer than the newest there needs no query.
void SqliteStorage::NoteNewestEarlierAnswer() {
    auto s = Prepare("SELECT MAX(stored) FROM request_answers");
    newestEarlierAnswerMs_ =
        s.Step() && !s.IsNull(0) ? s.Int(0) : std::numeric_limits<std::int64_t>::min();
}

bool SqliteStorage::HasColumn(const std::string& table, const std::string& column) {
    auto s = Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    s.Bind(table).Bind(column);
    return s.Step();
}

// Data files written before refresh-token families, account use and the sealed outbox lack their
// columns. Accounts from before use was noted count as used at the upgrade; the old outbox held
// reset codes in clear text and goes, with its pages wiped.
void SqliteStorage::Migrate() {
    if (!HasColumn("users", "last_used")) {
        Execute(
            "ALTER TABLE users ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0;"
            "UPDATE users SET last_used = CAST(strftime('%s', 'now') AS INTEGER) * 1000");
    }
    Execute("CREATE INDEX IF NOT EXISTS users_anon_used ON users(anon, last_used)");
    if (HasColumn("outbox", "body")) {
        Execute("PRAGMA secure_delete=ON; DROP TABLE outbox; PRAGMA secure_delete=OFF");
    }
    Execute(kOutboxSchema);
    if (!HasColumn("sessions", "family")) {
        Execute(
            "ALTER TABLE sessions ADD COLUMN family TEXT NOT NULL DEFAULT '';"
            "ALTER TABLE sessions ADD COLUMN successor TEXT NOT NULL DEFAULT ''");
    }
    Execute("CREATE INDEX IF NOT EXISTS sessions_family ON sessions(family)");
}

// Damaged pages behind a valid header would otherwise show only as requests failing one by one.
void SqliteStorage::CheckIntegrity(const std::string& path) {
    std::string verdict;
    auto first = [](void* target, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(target);
        if (text.empty() && values[0]) {
            text = values[0];
        }
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db_, "PRAGMA quick_check", first, &verdict, &error) != SQLITE_OK) {
        verdict = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
    }
    if (verdict != "ok") {
        throw StorageError("the data file " + path + " is damaged (" + verdict +
                           "); restore it from a copy");
    }
}

void SqliteStorage::OnRollback(std::function<void()> undo) {
    if (savepointDepth_ > 0) {
        undo_.push_back(std::move(undo));
    }
}

void SqliteStorage::OnCommit(std::function<void(HotIndex&)> change) {
    if (savepointDepth_ == 0) {
        change(*hot_);
        return;
    }
    uncommitted_.push_back(std::move(change));
}

void SqliteStorage::LoadHotIndex() {
    {
        auto s = Prepare("SELECT token_hash, uid, exp FROM id_tokens");
        while (s.Step()) {
            hot_->PutToken(s.Text(0), s.Text(1), s.Int(2));
        }
    }
    auto s = Prepare("SELECT uid, name_key FROM players WHERE name_key IS NOT NULL");
    while (s.Step()) {
        hot_->PutName(s.Text(0), s.Text(1));
    }
}

SqliteStorage::SqliteStorage(const std::string& path, JournalOptions journal)
    : path_(path), journal_(journal) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        // Only a new file takes it; one written with another page size keeps its own.
        Execute("PRAGMA page_size=" + std::to_string(kNewFilePageBytes));
        Execute("PRAGMA journal_mode=WAL");
        // WAL with NORMAL survives a killed process with every committed transaction; only a
        // power loss can take the last ones.
        Execute("PRAGMA synchronous=NORMAL");
        // The relays' rows are spread over every receiver's part of the inbox: with the default
        // 2 MB, a group of them evicts pages it needs again and writes pages out twice.
        Execute("PRAGMA cache_size=-" + std::to_string(kWriterCacheKiB));
        CheckIntegrity(path);
        Execute(kSchema);
        Migrate();
        RecoverLogs();
        NoteNewestEarlierAnswer();
        LoadHotIndex();
        if (path != ":memory:" && !path.empty()) {
            StartCheckpointer(path);
        }
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// A checkpoint copies the log into the database file and syncs both, which takes milliseconds;
// done by the committing writer it would stall every request behind it. A second connection
// does it in the background instead; passive checkpoints never block the writer.
void SqliteStorage::StartCheckpointer(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = checkpointDb_ ? sqlite3_errmsg(checkpointDb_) : "out of memory";
        sqlite3_close(checkpointDb_);
        checkpointDb_ = nullptr;
        throw StorageError("cannot open " + path + " for checkpoints: " + message);
    }
    sqlite3_busy_timeout(checkpointDb_, 1000);
    // A connection that has read nothing has not opened the log, and its checkpoints would do
    // nothing at all.
    auto readPageSize = [](void* target, int, char** values, char**) {
        *static_cast<std::int64_t*>(target) = values[0] ? std::atoll(values[0]) : 4096;
        return 0;
    };
    if (sqlite3_exec(checkpointDb_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(checkpointDb_, "PRAGMA page_size", readPageSize, &frameBytes_, nullptr) !=
            SQLITE_OK) {
        throw StorageError(std::string("sqlite checkpoint connection: ") +
                           sqlite3_errmsg(checkpointDb_));
    }
    // Each frame of the journal holds a page behind a header of its own: the limit is the file's.
    frameBytes_ += kFrameHeaderBytes;
    Execute("PRAGMA wal_autocheckpoint=0");
    // After the pragma, which sets the same hook: the journal's length after each commit.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteStorage*>(self)->JournalCommitted(frames);
            return SQLITE_OK;
        },
        this);
    // When the writer starts the log over by itself, it cuts the file back to the limit.
    Execute("PRAGMA journal_size_limit=" + std::to_string(journal_.limitBytes));
    // The journal is there since the schema was written, and keeps its file while we run.
    dataFd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    journalFd_ = ::open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    checkpointer_ = std::thread([this] {
        std::unique_lock lock(checkpointMutex_);
        bool progress = false;
        while (!stopCheckpoints_) {
            // Once little is left, or the journal is past its limit, the writer's fold needs no
            // further pass, only a gap between them.
            const bool passAgain = progress && foldWanted_.load() && !TopUpIsSmall(4) &&
                                   journalFrames_.load() * frameBytes_ < journal_.limitBytes;
            if (!passAgain || writerFolding_) {
                checkpointWake_.wait_for(lock,
                                         std::chrono::milliseconds(journal_.checkpointIntervalMs));
            }
            if (stopCheckpoints_) {
                break;
            }
            if (writerFolding_) {
                continue;
            }
            passRunning_ = true;
            lock.unlock();
            const std::uint64_t generation = journalGeneration_.load();
            const std::int64_t copied = Checkpoint();
            lock.lock();
            passRunning_ = false;
            passEnded_.notify_all();
            progress = copied > copiedFrames_.load();
            if (progress) {
                // Outside the pass: a writer that must fold past the limit does not wait for it.
                lock.unlock();
                SyncCopied();
                lock.lock();
            }
            // What a pass copied of a journal that started over since counts for nothing.
            if (copied >= 0 && journalGeneration_.load() == generation) {
                copiedFrames_.store(copied);
            }
        }
    });
}

// Never holds up the writer: it copies what it can while writes go on, and under steady writes
// it never reaches the journal's end, so the journal would not start over; FoldJournal does that.
// Answers how many frames of the journal are copied (-1 when it failed).
std::int64_t SqliteStorage::Checkpoint() {
    int logFrames = -1;
    int copied = -1;
    if (sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                  &copied) != SQLITE_OK) {
        return -1;
    }
    return copied;
}

// A pass that does not reach the journal's end leaves the pages it copied unsynced, and the fold
// that does reach it syncs them all, holding up the writer meanwhile. They are synced here, off
// the writer, and only then count as copied, so that the writer's fold waits for a small top-up
// of its own to sync; the frames written since are sent on their way too, for the next pass's or
// the fold's sync of the journal. Only adds syncs: the checkpoints keep their own.
void SqliteStorage::SyncCopied() {
    if (dataFd_ >= 0) {
        ::fdatasync(dataFd_);
    }
    if (journalFd_ >= 0) {
        ::sync_file_range(journalFd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

// When the passes cannot catch up (a busy disk), more is left to the top-up the closer the
// journal comes to its limit, so that it is folded before. The passes go on until they have left
// a part of it (`share`, 4 for a quarter): the writer may come to fold only after a few more
// commits.
bool SqliteStorage::TopUpIsSmall(std::int64_t share) const {
    const std::int64_t frames = journalFrames_.load();
    const std::int64_t bytes = frames * frameBytes_;
    const std::int64_t left = (frames - std::min(frames, copiedFrames_.load())) * frameBytes_;
    const std::int64_t allowed =
        journal_.limitBytes / 1024 + std::max<std::int64_t>(0, bytes - journal_.limitBytes / 2) / 8;
    return left <= allowed / share;
}

bool SqliteStorage::JournalNeedsFolding() const {
    return checkpointDb_ && journalFrames_.load() * frameBytes_ >= journal_.limitBytes / 2;
}

// Run by the writer, so no frame is added meanwhile: what the background passes copied is only
// topped up with the frames since, and the next write starts the journal over (cut back to the
// limit). The top-up holds up every write, so it waits until the passes, which then follow each
// other, have left it a small part of the limit. Past the limit readers are waited for, and the
// journal is truncated.
void SqliteStorage::FoldJournal() {
    if (!JournalNeedsFolding() || savepointDepth_ > 0) {
        return;
    }
    const std::int64_t frames = journalFrames_.load();
    const bool pastLimit = frames * frameBytes_ >= journal_.limitBytes;
    if (!foldWanted_.exchange(true)) {
        checkpointWake_.notify_all();
    }
    if (!pastLimit && !TopUpIsSmall(1)) {
        // The commits since the last pass left more than that: another is needed, also when
        // the passes were waiting.
        checkpointWake_.notify_one();
        return;
    }
    {
        // A running pass ends with file syncs, which may take long on a busy disk: rather than
        // wait for it holding up every write, the fold is tried again after the next one. Past
        // the limit the journal grows no further, and the writer waits.
        std::unique_lock lock(checkpointMutex_);
        if (passRunning_ && !pastLimit) {
            return;
        }
        passEnded_.wait(lock, [this] { return !passRunning_; });
        writerFolding_ = true;
    }
    int logFrames = -1;
    int copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(
        db_, nullptr, pastLimit ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
        &logFrames, &copied);
    {
        std::lock_guard lock(checkpointMutex_);
        writerFolding_ = false;
    }
    checkpointWake_.notify_all();
    if (rc == SQLITE_OK && logFrames == copied) {
        // The next write starts the journal over, unless a reader still reads it.
        foldWanted_.store(false);
    }
}

// Fewer frames than after the last commit: the journal started over, after a fold or by itself
// once the passes had copied all of it, and what they copied was of the one before.
void SqliteStorage::JournalCommitted(std::int64_t frames) {
    if (frames < journalFrames_.load()) {
        // With the lock the passes count under, so that none counts for this one.
        std::lock_guard lock(checkpointMutex_);
        journalGeneration_.fetch_add(1);
        copiedFrames_.store(0);
        foldWanted_.store(false);
    }
    journalFrames_.store(frames);
}

void SqliteStorage::LogRow(WrittenBehind& log, const std::string& uid, LoggedRow row) {
    log.byUser[uid].push_back(std::move(row));
    OnRollback([&log, uid] {
        auto it = log.byUser.find(uid);
        it->second.pop_back();
        if (it->second.empty()) {
            log.byUser.erase(it);
        }
    });
}

void SqliteStorage::ForgetLogged(WrittenBehind& log, const std::string& uid, std::size_t index) {
    auto it = log.byUser.find(uid);
    auto& rows = it->second;
    OnRollback([&log, uid, index, row = rows[index]] {
        auto& back = log.byUser[uid];
        back.insert(back.begin() + static_cast<std::ptrdiff_t>(index), row);
    });
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    if (rows.empty()) {
        log.byUser.erase(it);
    }
}

std::size_t SqliteStorage::UnfoldedMessages(const std::string& uid) const {
    auto it = inboxLog_.byUser.find(uid);
    if (it == inboxLog_.byUser.end()) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const LoggedRow& r) { return !r.folded; }));
}

std::size_t SqliteStorage::FoldUser(WrittenBehind& log, const std::string& uid) {
    auto& rows = log.byUser.at(uid);
    auto first = rows.end();
    while (first != rows.begin() && !std::prev(first)->folded) {
        --first;
    }
    if (first == rows.end()) {
        return 0;
    }
    for (auto row = first; row != rows.end(); ++row) {
        Prepare("INSERT OR IGNORE INTO inbox(uid, msg_id, body_json) VALUES (?, ?, ?)")
            .Bind(uid)
            .Bind(row->key)
            .Bind(row->body)
            .Run();
        row->folded = true;
    }
    const auto from = static_cast<std::size_t>(first - rows.begin());
    OnRollback([&log, uid, from] {
        auto& back = log.byUser.at(uid);
        for (std::size_t i = from; i < back.size(); ++i) {
            back[i].folded = false;
        }
    });
    return rows.size() - from;
}

// Users are folded in key order, so that the users of a pass share the pages above their rows,
// at a pace that takes the sweep through them in about a cycle, so that a user's rows of a cycle
// share their pages.
void SqliteStorage::Sweep(WrittenBehind& log, Clock::time_point now, std::size_t& rowsLeft) {
    Sweeping& sweep = log.sweep;
    const auto cycle = std::chrono::milliseconds(journal_.foldCycleMs);
    if (sweep.ended) {
        if (now - sweep.started < cycle) {
            return;
        }
        sweep = Sweeping{{}, false, log.byUser.size(), 0, now};
        log.cycleStartSeq = log.nextSeq;
    }
    const auto elapsed = now - sweep.started;
    const std::size_t due =
        elapsed >= cycle ? std::numeric_limits<std::size_t>::max()
                         : static_cast<std::size_t>(static_cast<double>(sweep.users) *
                                                        std::chrono::duration<double>(elapsed) /
                                                        std::chrono::duration<double>(cycle) +
                                                    1);
    const auto budget = std::chrono::microseconds(journal_.foldPassBudgetUs);
    auto it = log.byUser.lower_bound(sweep.from);
    for (; it != log.byUser.end() && sweep.swept < due; ++it, ++sweep.swept) {
        if (rowsLeft == 0 || (budget.count() > 0 && Clock::now() - now >= budget)) {
            sweep.from = it->first;
            return;
        }
        rowsLeft -= std::min(rowsLeft, FoldUser(log, it->first));
    }
    if (it == log.byUser.end()) {
        sweep.ended = true;
        log.foldedBelow = log.cycleStartSeq;
    } else {
        sweep.from = it->first;
    }
}

// The rows a sweep has folded leave the log a chunk per pass; the memory lets go of them once
// the log no longer holds them (a message deleted from the memory but not from the log would
// come back at a restart).
void SqliteStorage::TruncateLog(WrittenBehind& log, std::size_t most) {
    if (log.truncatedBelow >= log.foldedBelow) {
        return;
    }
    const std::int64_t below =
        std::min(log.foldedBelow, log.truncatedBelow + static_cast<std::int64_t>(most));
    Prepare("DELETE FROM inbox_log WHERE seq < ?").Bind(below).Run();
    log.truncatedBelow = below;
    if (below < log.foldedBelow) {
        return;
    }
    OnCommit([&log, below](HotIndex&) {
        log.goneBelow = below;
        log.forgetFrom = std::string();
    });
}

// Letting go of every user's rows at once takes milliseconds: a few users a pass instead. Rows
// that are folded and gone from the log only cost memory until then.
void SqliteStorage::ForgetFolded(WrittenBehind& log, std::size_t users) {
    if (!log.forgetFrom) {
        return;
    }
    auto it = log.byUser.lower_bound(*log.forgetFrom);
    for (std::size_t n = 0; it != log.byUser.end() && n < users; ++n) {
        auto& rows = it->second;
        rows.erase(rows.begin(), std::find_if(rows.begin(), rows.end(), [&](const LoggedRow& r) {
                       return !r.folded || r.seq >= log.goneBelow;
                   }));
        it = rows.empty() ? log.byUser.erase(it) : std::next(it);
    }
    if (it == log.byUser.end()) {
        log.forgetFrom.reset();
    } else {
        log.forgetFrom = it->first;
    }
}

void SqliteStorage::FoldWrittenBehind() {
    if (reader_ || savepointDepth_ > 0) {
        return;
    }
    answers_.Seal(kAnswersPerIndexPart);
    const auto now = Clock::now();
    if (inboxLog_.byUser.empty() ||
        now - lastFoldPass_ < std::chrono::milliseconds(journal_.foldPassMs)) {
        return;
    }
    lastFoldPass_ = now;
    // A pass holds up the relays: it copies about as many rows as were logged since the last,
    // so that the sweep keeps its pace in pieces the size of the groups in between, and a few
    // more to catch up with. A sweep without a pace takes only the few.
    const auto logged = static_cast<std::size_t>(inboxLog_.nextSeq - inboxLog_.seqAtLastPass);
    std::size_t rowsLeft = journal_.foldRowsPerPass + (journal_.foldCycleMs > 0 ? logged : 0);
    auto tx = Begin();
    OnRollback([this, before = FoldProgress(inboxLog_)] {
        static_cast<FoldProgress&>(inboxLog_) = before;
    });
    Sweep(inboxLog_, now, rowsLeft);
    TruncateLog(inboxLog_, journal_.foldRowsPerPass + logged);
    inboxLog_.seqAtLastPass = inboxLog_.nextSeq;
    tx->Commit();
    ForgetFolded(inboxLog_, kUsersForgottenPerPass);
}

// What a crash left in the logs is folded before anything else runs; rows folded before it are
// there already. The answers of a run are found through its memory; those of an earlier run go to
// their table, where a reader finds them too.
void SqliteStorage::RecoverLogs() {
    Execute(
        "BEGIN IMMEDIATE;"
        "INSERT OR IGNORE INTO inbox(uid, msg_id, body_json) "
        "SELECT uid, msg_id, body_json FROM inbox_log ORDER BY uid, msg_id;"
        "DELETE FROM inbox_log;"
        "INSERT OR REPLACE INTO request_answers(uid, request_id, status, body, stored) "
        "SELECT uid, request_id, status, body, stored FROM answer_log ORDER BY seq;"
        "DELETE FROM answer_log;"
        "COMMIT");
}

SqliteStorage::~SqliteStorage() {
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            stopCheckpoints_ = true;
        }
        checkpointWake_.notify_all();
        checkpointer_.join();
    }
    sqlite3_close(checkpointDb_);
    for (const int fd : {dataFd_, journalFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    for (auto& [sql, stmt] : statements_) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

void SqliteStorage::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StorageError("sqlite: " + message);
    }
}

SqliteStorage::Statement SqliteStorage::Prepare(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
        }
        it = statements_.emplace(sql, stmt).first;
    }
    return Statement(db_, it->second);
}

std::unique_ptr<Storage::Transaction> SqliteStorage::Begin() {
    return std::make_unique<SavepointTransaction>(*this);
}

void SqliteStorage::InsertAccount(const Account& a) {
    Prepare(
        "INSERT INTO users(uid, email, pw_hash, anon, profile_name, created, last_used) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(a.uid)
        .BindNullable(a.email)
        .Bind(a.passwordHash)
        .Bind(a.anonymous)
        .Bind(a.profileName)
        .Bind(a.createdMs)
        .Bind(a.createdMs)
        .Run();
}

void SqliteStorage::TouchAccount(const std::string& uid, std::int64_t nowMs) {
    Prepare("UPDATE users SET last_used = ? WHERE uid = ? AND last_used < ?")
        .Bind(nowMs)
        .Bind(uid)
        .Bind(nowMs)
        .Run();
}

std::vector<std::string> SqliteStorage::ListAnonymousUnusedSince(std::int64_t usedBeforeMs,
                                                                 std::size_t limit) {
    auto s = Prepare(
        "SELECT uid FROM users WHERE anon = 1 AND last_used < ? ORDER BY last_used ASC LIMIT ?");
    s.Bind(usedBeforeMs).Bind(static_cast<std::int64_t>(limit));
    std::vector<std::string> uids;
    while (s.Step()) {
        uids.push_back(s.Text(0));
    }
    return uids;
}

std::optional<Account> SqliteStorage::FindAccount(const std::string& uid) {
    auto s =
        Prepare("SELECT uid, email, pw_hash, anon, profile_name, created FROM users WHERE uid = ?");
    s.Bind(uid);
    return FirstRow(s, ReadAccount);
}

std::optional<Account> SqliteStorage::FindAccountByEmail(const std::string& email) {
    auto s = Prepare(
        "SELECT uid, email, pw_hash, anon, profile_name, created FROM users WHERE email = ?");
    s.Bind(email);
    return FirstRow(s, ReadAccount);
}

void SqliteStorage::UpdateAccount(const Account& a) {
    Prepare("UPDATE users SET email = ?, pw_hash = ?, anon = ?, profile_name = ? WHERE uid = ?")
        .BindNullable(a.email)
        .Bind(a.passwordHash)
        .Bind(a.anonymous)
        .Bind(a.profileName)
        .Bind(a.uid)
        .Run();
}

void SqliteStorage::DeleteAccount(const std::string& uid) {
    auto tx = Begin();
    for (const char* sql :
         {"DELETE FROM users WHERE uid = ?", "DELETE FROM sessions WHERE uid = ?",
          "DELETE FROM id_tokens WHERE uid = ?", "DELETE FROM reset_tokens WHERE uid = ?",
          "DELETE FROM players WHERE uid = ?"}) {
        Prepare(sql).Bind(uid).Run();
    }
    DeleteInbox(uid);
    OnCommit([uid](HotIndex& hot) {
        hot.DropTokensOf(uid);
        hot.DropNameOf(uid);
    });
    tx->Commit();
}

void SqliteStorage::InsertIdToken(const std::string& tokenHash, const std::string& uid,
                                  std::int64_t expiresMs) {
    Prepare("INSERT INTO id_tokens(token_hash, uid, exp) VALUES (?, ?, ?)")
        .Bind(tokenHash)
        .Bind(uid)
        .Bind(expiresMs)
        .Run();
    OnCommit(
        [tokenHash, uid, expiresMs](HotIndex& hot) { hot.PutToken(tokenHash, uid, expiresMs); });
}

std::optional<std::string> SqliteStorage::FindIdTokenUser(const std::string& tokenHash,
                                                          std::int64_t nowMs) {
    return hot_->TokenUser(tokenHash, nowMs);
}

void SqliteStorage::DeleteIdToken(const std::string& tokenHash) {
    Prepare("DELETE FROM id_tokens WHERE token_hash = ?").Bind(tokenHash).Run();
    OnCommit([tokenHash](HotIndex& hot) { hot.DropToken(tokenHash); });
}

void SqliteStorage::InsertSession(const SessionRecord& r) {
    Prepare(
        "INSERT INTO sessions(token_hash, uid, exp, grace_until, family, successor) "
        "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(r.tokenHash)
        .Bind(r.uid)
        .Bind(r.expiresMs)
        .Bind(r.graceUntilMs)
        .Bind(r.family)
        .Bind(r.successorSealed)
        .Run();
}

std::optional<SessionRecord> SqliteStorage::FindSession(const std::string& tokenHash) {
    auto s = Prepare(
        "SELECT token_hash, uid, exp, grace_until, family, successor FROM sessions "
        "WHERE token_hash = ?");
    s.Bind(tokenHash);
    if (!s.Step()) {
        return std::nullopt;
    }
    return SessionRecord{s.Text(0), s.Text(1), s.Int(2), s.Int(3), s.Text(4), s.Text(5)};
}

void SqliteStorage::UpdateSession(const SessionRecord& r) {
    Prepare(
        "UPDATE sessions SET uid = ?, exp = ?, grace_until = ?, family = ?, successor = ? "
        "WHERE token_hash = ?")
        .Bind(r.uid)
        .Bind(r.expiresMs)
        .Bind(r.graceUntilMs)
        .Bind(r.family)
        .Bind(r.successorSealed)
        .Bind(r.tokenHash)
        .Run();
}

void SqliteStorage::DeleteSession(const std::string& tokenHash) {
    Prepare("DELETE FROM sessions WHERE token_hash = ?").Bind(tokenHash).Run();
}

void SqliteStorage::DeleteSessionFamily(const std::string& family) {
    Prepare("DELETE FROM sessions WHERE family = ?").Bind(family).Run();
}

void SqliteStorage::InsertResetToken(const std::string& tokenHash, const std::string& uid,
                                     std::int64_t expiresMs) {
    Prepare("INSERT INTO reset_tokens(token_hash, uid, exp) VALUES (?, ?, ?)")
        .Bind(tokenHash)
        .Bind(uid)
        .Bind(expiresMs)
        .Run();
}

std::optional<std::string> SqliteStorage::TakeResetToken(const std::string& tokenHash,
                                                         std::int64_t nowMs) {
    std::optional<std::string> uid;
    {
        auto s = Prepare("SELECT uid, exp FROM reset_tokens WHERE token_hash = ?");
        s.Bind(tokenHash);
        if (s.Step() && s.Int(1) > nowMs) {
            uid = s.Text(0);
        }
    }
    Prepare("DELETE FROM reset_tokens WHERE token_hash = ?").Bind(tokenHash).Run();
    return uid;
}

void SqliteStorage::DeleteTokensOf(const std::string& uid) {
    Prepare("DELETE FROM sessions WHERE uid = ?").Bind(uid).Run();
    Prepare("DELETE FROM id_tokens WHERE uid = ?").Bind(uid).Run();
    OnCommit([uid](HotIndex& hot) { hot.DropTokensOf(uid); });
}

void SqliteStorage::PurgeExpiredTokens(std::int64_t nowMs, std::int64_t rotatedBeforeMs) {
    Prepare("DELETE FROM id_tokens WHERE exp <= ?").Bind(nowMs).Run();
    OnCommit([nowMs](HotIndex& hot) { hot.DropTokensExpiredBy(nowMs); });
    Prepare("DELETE FROM sessions WHERE exp <= ? OR (grace_until > 0 AND grace_until <= ?)")
        .Bind(nowMs)
        .Bind(rotatedBeforeMs)
        .Run();
    Prepare("DELETE FROM reset_tokens WHERE exp <= ?").Bind(nowMs).Run();
}

std::optional<Player> SqliteStorage::FindPlayer(const std::string& uid) {
    auto s = Prepare(
        "SELECT uid, display_name, name_key, country, wins, last_win FROM players WHERE uid = ?");
    s.Bind(uid);
    return FirstRow(s, ReadPlayer);
}

std::optional<Player> SqliteStorage::FindPlayerByNameKey(const std::string& nameKey) {
    auto s = Prepare(
        "SELECT uid, display_name, name_key, country, wins, last_win FROM players "
        "WHERE name_key = ?");
    s.Bind(nameKey);
    return FirstRow(s, ReadPlayer);
}

void SqliteStorage::SavePlayer(const Player& p) {
    Prepare(
        "INSERT INTO players(uid, display_name, name_key, country, wins, last_win) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(uid) DO UPDATE SET "
        "display_name = excluded.display_name, name_key = excluded.name_key, "
        "country = excluded.country, wins = excluded.wins, last_win = excluded.last_win")
        .Bind(p.uid)
        .Bind(p.displayName)
        .BindNullable(p.nameKey.empty() ? std::nullopt : std::optional<std::string>(p.nameKey))
        .Bind(p.country)
        .Bind(p.wins)
        .Bind(p.lastWinMs)
        .Run();
    OnCommit([uid = p.uid, key = p.nameKey](HotIndex& hot) { hot.PutName(uid, key); });
}

void SqliteStorage::DeletePlayer(const std::string& uid) {
    Prepare("DELETE FROM players WHERE uid = ?").Bind(uid).Run();
    OnCommit([uid](HotIndex& hot) { hot.DropNameOf(uid); });
}

std::optional<std::string> SqliteStorage::NameKeyHolder(const std::string& nameKey) {
    return hot_->NameHolder(nameKey);
}

std::vector<LeaderboardEntry> SqliteStorage::Leaderboard(std::size_t limit) {
    auto s = Prepare(
        "SELECT display_name, country, wins FROM players WHERE name_key IS NOT NULL AND wins > 0 "
        "ORDER BY wins DESC, last_win ASC LIMIT ?");
    s.Bind(static_cast<std::int64_t>(limit));
    std::vector<LeaderboardEntry> entries;
    while (s.Step()) {
        entries.push_back({s.Text(0), s.Text(1), s.Int(2)});
    }
    return entries;
}

// Bounded by forgetting them all now and then; a miss only costs the read.
void SqliteStorage::RememberMatch(const MatchRecord& match) {
    constexpr std::size_t kMaxRememberedMatches = 20'000;
    if (reader_) {
        return;
    }
    if (matches_.size() >= kMaxRememberedMatches) {
        matches_.clear();
    }
    matches_.insert_or_assign(match.matchId, match);
}

namespace {

// The stored columns after `match_id`, in the order the reads take them.
enum MatchColumn {
    State,
    Creator,
    Master,
    A,
    B,
    Round,
    MovesRelayed,
    OfferA,
    OfferB,
    Agreed,
    Winner,
    Void,
    Created,
    Started,
    Ended,
    kMatchColumnCount
};

constexpr std::array<const char*, kMatchColumnCount> kMatchColumnNames{
    "state",         "creator",       "master",  "a",       "b",
    "round",         "moves_relayed", "offer_a", "offer_b", "agreed",
    "result_winner", "result_void",   "created", "started", "ended"};

// What the reads select and the full write inserts: `match_id`, then the stored columns.
const std::string& MatchColumnList() {
    static const std::string list = [] {
        std::string joined = "match_id";
        for (const char* name : kMatchColumnNames) {
            joined += std::string(", ") + name;
        }
        return joined;
    }();
    return list;
}

// A column's value as it is stored: a number, or one of the record's strings.
struct ColumnValue {
    std::int64_t number = 0;
    const std::string* text = nullptr;

    bool operator==(const ColumnValue& other) const {
        return text ? other.text && *text == *other.text : !other.text && number == other.number;
    }
};

ColumnValue ValueOf(MatchColumn column, const MatchRecord& m) {
    switch (column) {
        case State:
            return {StateCode(m.state)};
        case Creator:
            return {0, &m.creator};
        case Master:
            return {0, &m.master};
        case A:
            return {0, &m.playerA};
        case B:
            return {0, &m.playerB};
        case Round:
            return {m.round};
        case MovesRelayed:
            return {m.movesRelayed};
        case OfferA:
            return {m.offerA};
        case OfferB:
            return {m.offerB};
        case Agreed:
            return {m.rematchAgreed};
        case Winner:
            return {0, &m.resultWinner};
        case Void:
            return {m.resultVoid};
        case Created:
            return {m.createdMs};
        case Started:
            return {m.startedMs};
        case Ended:
            return {m.endedMs};
        case kMatchColumnCount:
            break;
    }
    return {};
}

void BindColumn(SqliteStorage::Statement& s, MatchColumn column, const MatchRecord& m) {
    const ColumnValue value = ValueOf(column, m);
    if (value.text) {
        s.Bind(*value.text);
    } else {
        s.Bind(value.number);
    }
}

}  // namespace

// Only the columns that changed are written, in place: a replaced row is deleted and inserted
// again with all four of its index entries, several pages written for what is mostly one flag.
// False when there was no row to update.
bool SqliteStorage::UpdateStoredMatch(const MatchRecord& stored, const MatchRecord& m) {
    std::vector<MatchColumn> changed;
    std::string sql = "UPDATE matches SET ";
    for (int c = 0; c < kMatchColumnCount; ++c) {
        const auto column = static_cast<MatchColumn>(c);
        if (ValueOf(column, stored) != ValueOf(column, m)) {
            sql += std::string(changed.empty() ? "" : ", ") +
                   kMatchColumnNames[static_cast<std::size_t>(c)] + " = ?";
            changed.push_back(column);
        }
    }
    if (changed.empty()) {
        return true;
    }
    auto s = Prepare(sql + " WHERE match_id = ?");
    for (const MatchColumn column : changed) {
        BindColumn(s, column, m);
    }
    s.Bind(m.matchId).Run();
    return s.Changes() == 1;
}

void SqliteStorage::SaveMatch(const MatchRecord& m) {
    // The writer's memory of a match is what its row holds.
    const auto remembered = reader_ ? matches_.end() : matches_.find(m.matchId);
    if (remembered == matches_.end() || !UpdateStoredMatch(remembered->second, m)) {
        std::string values = "?";
        for (int c = 0; c < kMatchColumnCount; ++c) {
            values += ", ?";
        }
        auto s = Prepare("INSERT OR REPLACE INTO matches(" + MatchColumnList() + ") VALUES (" +
                         values + ")");
        s.Bind(m.matchId);
        for (int c = 0; c < kMatchColumnCount; ++c) {
            BindColumn(s, static_cast<MatchColumn>(c), m);
        }
        s.Run();
    }
    if (!reader_) {
        RememberSaved(m);
    }
}

void SqliteStorage::RememberSaved(const MatchRecord& m) {
    auto it = matches_.find(m.matchId);
    OnRollback(
        [this, id = m.matchId,
         before = it == matches_.end() ? std::nullopt : std::optional<MatchRecord>(it->second)] {
            if (before) {
                matches_.insert_or_assign(id, *before);
            } else {
                matches_.erase(id);
            }
        });
    RememberMatch(m);
}

std::optional<MatchRecord> SqliteStorage::FindMatch(const std::string& matchId) {
    if (auto it = matches_.find(matchId); it != matches_.end()) {
        return it->second;
    }
    auto s = Prepare("SELECT " + MatchColumnList() + " FROM matches WHERE match_id = ?");
    s.Bind(matchId);
    auto match = FirstRow(s, ReadMatch);
    if (match) {
        RememberMatch(*match);
    }
    return match;
}

std::optional<MatchRecord> SqliteStorage::FindOldestSearch(const std::string& excludingUid,
                                                           std::int64_t createdAfterMs) {
    auto s = Prepare("SELECT " + MatchColumnList() +
                     " FROM matches WHERE state = ? AND created > ? AND a != ? "
                     "ORDER BY created ASC, rowid ASC LIMIT 1");
    s.Bind(StateCode(MatchState::Searching)).Bind(createdAfterMs).Bind(excludingUid);
    return FirstRow(s, ReadMatch);
}

std::vector<MatchRecord> SqliteStorage::ListOpenMatches(const std::string& excludingUid,
                                                        std::int64_t createdAfterMs,
                                                        std::size_t limit) {
    auto s = Prepare("SELECT " + MatchColumnList() +
                     " FROM matches WHERE state = ? AND created > ? AND a != ? "
                     "ORDER BY created ASC, rowid ASC LIMIT ?");
    s.Bind(StateCode(MatchState::Open))
        .Bind(createdAfterMs)
        .Bind(excludingUid)
        .Bind(static_cast<std::int64_t>(limit));
    return AllRows(s, ReadMatch);
}

std::vector<MatchRecord> SqliteStorage::ListUnfinishedMatchesOf(const std::string& uid) {
    auto s = Prepare("SELECT " + MatchColumnList() +
                     " FROM matches WHERE (a = ? OR b = ?) AND state IN (?, ?, ?)");
    s.Bind(uid)
        .Bind(uid)
        .Bind(StateCode(MatchState::Searching))
        .Bind(StateCode(MatchState::Open))
        .Bind(StateCode(MatchState::Started));
    return AllRows(s, ReadMatch);
}

std::vector<MatchRecord> SqliteStorage::ListMatchesInState(MatchState state) {
    auto s = Prepare("SELECT " + MatchColumnList() +
                     " FROM matches WHERE state = ? ORDER BY created ASC");
    s.Bind(StateCode(state));
    return AllRows(s, ReadMatch);
}

void SqliteStorage::PurgeFinishedMatches(std::int64_t endedBeforeMs) {
    // Only the records the purge deletes are forgotten: dropping them all would make the next
    // move of every running match read its record again, all at once on the committing thread.
    std::erase_if(matches_, [endedBeforeMs](const auto& entry) {
        const MatchRecord& m = entry.second;
        return (m.state == MatchState::Ended || m.state == MatchState::Cancelled ||
                m.state == MatchState::Abandoned) &&
               m.endedMs < endedBeforeMs;
    });
    for (const char* sql :
         {"DELETE FROM referee_steps WHERE match_id IN (SELECT match_id FROM matches WHERE "
          "state IN (?, ?, ?) AND ended < ?)",
          "DELETE FROM matches WHERE state IN (?, ?, ?) AND ended < ?"}) {
        Prepare(sql)
            .Bind(StateCode(MatchState::Ended))
            .Bind(StateCode(MatchState::Cancelled))
            .Bind(StateCode(MatchState::Abandoned))
            .Bind(endedBeforeMs)
            .Run();
    }
}

void SqliteStorage::AppendRefereeStep(const std::string& matchId, int round,
                                      const RefereeStep& step) {
    Prepare(
        "INSERT INTO referee_steps(match_id, round, seq, kind, sender, data) VALUES (?1, ?2, "
        "(SELECT COALESCE(MAX(seq), 0) + 1 FROM referee_steps WHERE match_id = ?1 AND round = ?2), "
        "?3, ?4, ?5)")
        .Bind(matchId)
        .Bind(static_cast<std::int64_t>(round))
        .Bind(static_cast<std::int64_t>(step.kind))
        .Bind(step.sender)
        .Bind(step.data)
        .Run();
}

std::vector<RefereeStep> SqliteStorage::ListRefereeSteps(const std::string& matchId, int round) {
    auto s = Prepare(
        "SELECT kind, sender, data FROM referee_steps WHERE match_id = ? AND round = ? "
        "ORDER BY seq ASC");
    s.Bind(matchId).Bind(static_cast<std::int64_t>(round));
    std::vector<RefereeStep> steps;
    while (s.Step()) {
        steps.push_back({static_cast<RefereeStepKind>(s.Int(0)), s.Text(1), s.Text(2)});
    }
    return steps;
}

// Ids come from blocks reserved in the data, so the counter's row is written once per block
// rather than with every message; a block given back by a rollback is reserved again.
std::string SqliteStorage::NextMessageId() {
    if (nextMessageId_ >= reservedMessageIds_) {
        auto s = Prepare("UPDATE msg_seq SET next = next + ? WHERE id = 0 RETURNING next");
        s.Bind(kMessageIdBlock);
        if (!s.Step()) {
            throw StorageError("message counter missing");
        }
        const std::int64_t end = s.Int(0);
        s.Run();
        OnRollback([this, next = nextMessageId_, reserved = reservedMessageIds_] {
            nextMessageId_ = next;
            reservedMessageIds_ = reserved;
        });
        nextMessageId_ = end - kMessageIdBlock;
        reservedMessageIds_ = end;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016lld", static_cast<long long>(nextMessageId_++));
    return text;
}

// Counting the rows would read the whole inbox with every message written to it.
std::size_t& SqliteStorage::InboxCount(const std::string& uid) {
    auto it = inboxCounts_.find(uid);
    if (it == inboxCounts_.end()) {
        auto s = Prepare("SELECT COUNT(*) FROM inbox WHERE uid = ?");
        s.Bind(uid);
        s.Step();
        it = inboxCounts_.emplace(uid, static_cast<std::size_t>(s.Int(0)) + UnfoldedMessages(uid))
                 .first;
        OnRollback([this, uid] { inboxCounts_.erase(uid); });
    }
    return it->second;
}

void SqliteStorage::ChangeInboxCount(const std::string& uid, std::ptrdiff_t delta) {
    auto it = inboxCounts_.find(uid);
    if (it == inboxCounts_.end()) {
        return;
    }
    OnRollback([this, uid, before = it->second] { inboxCounts_[uid] = before; });
    if (delta < 0 && it->second <= static_cast<std::size_t>(-delta)) {
        inboxCounts_.erase(it);
        return;
    }
    it->second = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->second) + delta);
}

void SqliteStorage::ForgetInboxCount(const std::string& uid) {
    auto it = inboxCounts_.find(uid);
    if (it == inboxCounts_.end()) {
        return;
    }
    OnRollback([this, uid, before = it->second] { inboxCounts_[uid] = before; });
    inboxCounts_.erase(it);
}

void SqliteStorage::InsertMessage(const std::string& uid, const InboxMessage& message) {
    const std::int64_t seq = inboxLog_.nextSeq++;
    Prepare("INSERT INTO inbox_log(seq, uid, msg_id, body_json) VALUES (?, ?, ?, ?)")
        .Bind(seq)
        .Bind(uid)
        .Bind(message.id)
        .Bind(message.bodyJson)
        .Run();
    LogRow(inboxLog_, uid, LoggedRow{seq, message.id, message.bodyJson});
    ChangeInboxCount(uid, 1);
}

// The table holds a user's older messages, the log the newer: a user's rows are folded all at
// once.
std::vector<InboxMessage> SqliteStorage::ListMessages(const std::string& uid) {
    auto s = Prepare("SELECT msg_id, body_json FROM inbox WHERE uid = ? ORDER BY msg_id ASC");
    s.Bind(uid);
    std::vector<InboxMessage> out;
    while (s.Step()) {
        out.push_back({s.Text(0), s.Text(1)});
    }
    if (auto it = inboxLog_.byUser.find(uid); it != inboxLog_.byUser.end()) {
        for (const LoggedRow& row : it->second) {
            if (!row.folded) {
                out.push_back({row.key, row.body});
            }
        }
    }
    return out;
}

std::optional<InboxMessage> SqliteStorage::FindMessage(const std::string& uid,
                                                       const std::string& id) {
    if (auto it = inboxLog_.byUser.find(uid); it != inboxLog_.byUser.end()) {
        for (const LoggedRow& row : it->second) {
            if (row.key == id) {
                return InboxMessage{row.key, row.body};
            }
        }
    }
    auto s = Prepare("SELECT msg_id, body_json FROM inbox WHERE uid = ? AND msg_id = ?");
    s.Bind(uid).Bind(id);
    if (!s.Step()) {
        return std::nullopt;
    }
    return InboxMessage{s.Text(0), s.Text(1)};
}

// A message still in the log leaves it too: folded back after a restart, it would return.
bool SqliteStorage::DeleteMessage(const std::string& uid, const std::string& id) {
    bool inTable = true;
    if (auto it = inboxLog_.byUser.find(uid); it != inboxLog_.byUser.end()) {
        auto& rows = it->second;
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const LoggedRow& r) { return r.key == id; });
        if (row != rows.end()) {
            Prepare("DELETE FROM inbox_log WHERE seq = ?").Bind(row->seq).Run();
            inTable = row->folded;
            ForgetLogged(inboxLog_, uid, static_cast<std::size_t>(row - rows.begin()));
        }
    }
    if (inTable) {
        auto s = Prepare("DELETE FROM inbox WHERE uid = ? AND msg_id = ?");
        s.Bind(uid).Bind(id).Run();
        if (s.Changes() == 0) {
            return false;
        }
    }
    ChangeInboxCount(uid, -1);
    return true;
}

void SqliteStorage::DeleteInbox(const std::string& uid) {
    if (auto it = inboxLog_.byUser.find(uid); it != inboxLog_.byUser.end()) {
        for (const LoggedRow& row : it->second) {
            Prepare("DELETE FROM inbox_log WHERE seq = ?").Bind(row.seq).Run();
        }
        OnRollback([this, uid, rows = it->second] { inboxLog_.byUser[uid] = rows; });
        inboxLog_.byUser.erase(it);
    }
    Prepare("DELETE FROM inbox WHERE uid = ?").Bind(uid).Run();
    ForgetInboxCount(uid);
}

std::size_t SqliteStorage::CountMessages(const std::string& uid, std::size_t limit) {
    if (!reader_) {
        return std::min(InboxCount(uid), limit);
    }
    auto s = Prepare("SELECT COUNT(*) FROM (SELECT 1 FROM inbox WHERE uid = ? LIMIT ?)");
    s.Bind(uid).Bind(static_cast<std::int64_t>(limit));
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

void SqliteStorage::SaveRequestAnswer(const std::string& uid, const std::string& requestId,
                                      const StoredAnswer& answer, std::int64_t nowMs) {
    const std::int64_t seq = nextAnswerSeq_++;
    Prepare(
        "INSERT INTO answer_log(seq, uid, request_id, status, body, stored) "
        "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(seq)
        .Bind(uid)
        .Bind(requestId)
        .Bind(static_cast<std::int64_t>(answer.status))
        .Bind(answer.body)
        .Bind(nowMs)
        .Run();
    const std::uint64_t key = AnswerIndex::Key(uid, requestId);
    OnRollback([this, key, before = answers_.Put(key, seq)] { answers_.Unput(key, before); });
}

// The newest answer to the request decides: one older than `sinceMs` is no answer. This run's
// answers are newer than any in the table.
std::optional<StoredAnswer> SqliteStorage::FindRequestAnswer(const std::string& uid,
                                                             const std::string& requestId,
                                                             std::int64_t sinceMs) {
    bool inLog = false;
    std::optional<StoredAnswer> found;
    answers_.Find(AnswerIndex::Key(uid, requestId), [&](std::int64_t seq) {
        auto s =
            Prepare("SELECT uid, request_id, status, body, stored FROM answer_log WHERE seq = ?");
        s.Bind(seq);
        if (!s.Step() || s.Text(0) != uid || s.Text(1) != requestId) {
            return false;
        }
        inLog = true;
        if (s.Int(4) >= sinceMs) {
            found = StoredAnswer{static_cast<int>(s.Int(2)), s.Text(3)};
        }
        return true;
    });
    if (inLog) {
        return found;
    }
    if (newestEarlierAnswerMs_ < sinceMs) {
        return std::nullopt;
    }
    auto s = Prepare(
        "SELECT status, body FROM request_answers WHERE uid = ? AND request_id = ? AND "
        "stored >= ?");
    s.Bind(uid).Bind(requestId).Bind(sinceMs);
    if (!s.Step()) {
        return std::nullopt;
    }
    return StoredAnswer{static_cast<int>(s.Int(0)), s.Text(1)};
}

// This run's log holds its answers in the order they were stored, so the expired ones are at its
// start (one stored out of order goes once those before it have); an earlier run's are found in
// their table through its time index.
std::size_t SqliteStorage::PurgeRequestAnswers(std::int64_t storedBeforeMs, std::size_t most) {
    std::size_t removed = 0;
    std::int64_t below = 0;
    {
        auto s = Prepare("SELECT seq, stored FROM answer_log ORDER BY seq LIMIT ?");
        s.Bind(static_cast<std::int64_t>(most));
        while (s.Step() && s.Int(1) < storedBeforeMs) {
            below = s.Int(0) + 1;
            ++removed;
        }
    }
    if (removed > 0) {
        Prepare("DELETE FROM answer_log WHERE seq < ?").Bind(below).Run();
        OnCommit([this, below](HotIndex&) { answers_.DropBelow(below); });
    }
    if (removed == most) {
        return removed;
    }
    // DELETE ... LIMIT is not in every build.
    auto s = Prepare(
        "DELETE FROM request_answers WHERE (uid, request_id) IN (SELECT uid, request_id FROM "
        "request_answers WHERE stored < ? ORDER BY stored LIMIT ?)");
    s.Bind(storedBeforeMs).Bind(static_cast<std::int64_t>(most - removed)).Run();
    return removed + static_cast<std::size_t>(s.Changes());
}

void SqliteStorage::InsertPushToken(const std::string& tokenHash, std::int64_t createdMs) {
    Prepare("INSERT INTO push_tokens(token_hash, created) VALUES (?, ?)")
        .Bind(tokenHash)
        .Bind(createdMs)
        .Run();
}

bool SqliteStorage::HasPushToken(const std::string& tokenHash) {
    auto s = Prepare("SELECT 1 FROM push_tokens WHERE token_hash = ?");
    s.Bind(tokenHash);
    return s.Step();
}

std::size_t SqliteStorage::AddTopic(const std::string& tokenHash, const std::string& topic) {
    Prepare("INSERT OR IGNORE INTO topics(token_hash, topic) VALUES (?, ?)")
        .Bind(tokenHash)
        .Bind(topic)
        .Run();
    auto s = Prepare("SELECT COUNT(*) FROM topics WHERE token_hash = ?");
    s.Bind(tokenHash);
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

std::vector<std::string> SqliteStorage::ListTopics(const std::string& tokenHash) {
    auto s = Prepare("SELECT topic FROM topics WHERE token_hash = ? ORDER BY topic");
    s.Bind(tokenHash);
    std::vector<std::string> out;
    while (s.Step()) {
        out.push_back(s.Text(0));
    }
    return out;
}

void SqliteStorage::InsertAnalyticsEvent(const std::string& name, const std::string& paramsJson,
                                         std::int64_t clientMs, std::int64_t receivedMs) {
    Prepare("INSERT INTO analytics(name, params, client_ts, received) VALUES (?, ?, ?, ?)")
        .Bind(name)
        .Bind(paramsJson)
        .Bind(clientMs)
        .Bind(receivedMs)
        .Run();
}

std::size_t SqliteStorage::CountAnalyticsEvents() {
    auto s = Prepare("SELECT COUNT(*) FROM analytics");
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

std::size_t SqliteStorage::PurgeAnalyticsEvents(std::int64_t receivedBeforeMs) {
    auto s = Prepare("DELETE FROM analytics WHERE received < ?");
    s.Bind(receivedBeforeMs).Run();
    return static_cast<std::size_t>(s.Changes());
}

void SqliteStorage::InsertMail(const OutboxMail& mail) {
    Prepare("INSERT INTO outbox(to_addr, kind, sealed, created, expires) VALUES (?, ?, ?, ?, ?)")
        .Bind(mail.to)
        .Bind(mail.kind)
        .Bind(mail.sealedSecret)
        .Bind(mail.createdMs)
        .Bind(mail.expiresMs)
        .Run();
}

std::vector<OutboxMail> SqliteStorage::ListMail() {
    auto s = Prepare("SELECT to_addr, kind, sealed, created, expires FROM outbox ORDER BY id ASC");
    std::vector<OutboxMail> out;
    while (s.Step()) {
        out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4)});
    }
    return out;
}

std::size_t SqliteStorage::PurgeMail(std::int64_t nowMs, std::int64_t createdBeforeMs) {
    auto s = Prepare("DELETE FROM outbox WHERE expires <= ? OR created < ?");
    s.Bind(nowMs).Bind(createdBeforeMs).Run();
    return static_cast<std::size_t>(s.Changes());
}

}  // namespace zumbra::server
