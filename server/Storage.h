#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zumbra::server {

struct Account {
    std::string uid;
    std::optional<std::string> email;  // lower-cased; none for an anonymous account
    std::string passwordHash;          // Argon2id string; empty for an anonymous account
    bool anonymous = false;
    std::string profileName;
    std::int64_t createdMs = 0;
};

// A refresh session. `graceUntilMs` is 0 for the current token of a session; a rotated-out
// token answers with its successor (kept sealed) until then. Every token descended from one
// sign-in shares its `family`.
struct SessionRecord {
    std::string tokenHash;
    std::string uid;
    std::int64_t expiresMs = 0;
    std::int64_t graceUntilMs = 0;
    std::string family;
    std::string successorSealed;
};

struct Player {
    std::string uid;
    std::string displayName;  // empty: no name set
    std::string nameKey;      // case-folded name, unique among players; empty with no name
    std::string country;
    std::int64_t wins = 0;
    std::int64_t lastWinMs = 0;
};

struct LeaderboardEntry {
    std::string displayName;
    std::string country;
    std::int64_t wins = 0;
};

enum class MatchState { Searching, Open, Started, Ended, Cancelled, Abandoned };

// One match across its rounds (the first game and each rematch under the same id).
struct MatchRecord {
    std::string matchId;
    MatchState state = MatchState::Searching;
    std::string creator;
    std::string master;
    std::string playerA;  // the searcher or creator
    std::string playerB;  // the one who paired with A; empty while waiting
    int round = 0;
    bool movesRelayed = false;  // in the current round
    bool offerA = false;
    bool offerB = false;
    bool rematchAgreed = false;
    std::string resultWinner;  // the uid credited for the current round
    bool resultVoid = false;   // both claimed the current round
    std::int64_t createdMs = 0;
    std::int64_t startedMs = 0;
    std::int64_t endedMs = 0;

    bool HasPlayer(const std::string& uid) const {
        return !uid.empty() && (uid == playerA || uid == playerB);
    }
    const std::string& OtherPlayer(const std::string& uid) const {
        return uid == playerA ? playerB : playerA;
    }
};

struct InboxMessage {
    std::string id;
    std::string bodyJson;
};

// The answer given to a relayed request sent with an "X-Request-Id".
struct StoredAnswer {
    int status = 0;
    std::string body;
};

// One step of a round as the referee took it, in the order taken.
enum class RefereeStepKind { Deal = 0, Move = 1, Claim = 2 };
struct RefereeStep {
    RefereeStepKind kind = RefereeStepKind::Move;
    std::string sender;  // uid
    std::string data;    // a deal's three texts as JSON under their query keys; a move's text
};

// A mail waiting to be sent: what its text is made from, never the text.
struct OutboxMail {
    std::string to;
    std::string kind;
    std::string sealedSecret;
    std::int64_t createdMs = 0;
    std::int64_t expiresMs = 0;
};

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Durable state of the server. Not thread-safe: one caller at a time (the server serialises all
// access, which also makes it the one writer). Every mutating call outside a transaction commits
// on its own; inside one, nothing is kept unless the transaction commits. Errors throw
// StorageError.
class Storage {
public:
    // Rolls back in its destructor unless committed.
    class Transaction {
    public:
        virtual ~Transaction() = default;
        virtual void Commit() = 0;
    };

    virtual ~Storage() = default;

    virtual std::unique_ptr<Transaction> Begin() = 0;

    // A separate connection to the same data, for reads that need no state lock: it sees every
    // committed change and must only be read. Null when the storage cannot offer one. Safe to
    // call without the lock. The inbox and the stored request answers are the writer's to read:
    // the inbox rows it writes behind reach their table later, and a reader finds only the
    // answers stored before the writer started.
    virtual std::unique_ptr<Storage> OpenReader() { return nullptr; }

    // The write-ahead journal, if any, has grown enough to be folded back by the writer. Safe to
    // call without the lock.
    virtual bool JournalNeedsFolding() const { return false; }
    // Called by the writer between transactions, with the lock held: when the journal has grown,
    // folds it back into the data so that the next write starts it over. May hold up the writer
    // briefly, and may leave the work for a later call.
    virtual void FoldJournal() {}
    // Called by the writer between transactions, with the lock held: copies a part of the rows
    // written behind into their tables, when enough time has passed since the last part.
    virtual void FoldWrittenBehind() {}

    virtual void InsertAccount(const Account& account) = 0;
    virtual std::optional<Account> FindAccount(const std::string& uid) = 0;
    virtual std::optional<Account> FindAccountByEmail(const std::string& email) = 0;
    virtual void UpdateAccount(const Account& account) = 0;
    // Notes that the account signed in or renewed its session.
    virtual void TouchAccount(const std::string& uid, std::int64_t nowMs) = 0;
    // Anonymous accounts created and last used before `usedBeforeMs`, oldest use first.
    virtual std::vector<std::string> ListAnonymousUnusedSince(std::int64_t usedBeforeMs,
                                                              std::size_t limit) = 0;
    // Also removes the account's tokens, sessions, player row and inbox.
    virtual void DeleteAccount(const std::string& uid) = 0;

    virtual void InsertIdToken(const std::string& tokenHash, const std::string& uid,
                               std::int64_t expiresMs) = 0;
    // The uid of an unexpired token.
    virtual std::optional<std::string> FindIdTokenUser(const std::string& tokenHash,
                                                       std::int64_t nowMs) = 0;
    virtual void DeleteIdToken(const std::string& tokenHash) = 0;
    virtual void InsertSession(const SessionRecord& session) = 0;
    virtual std::optional<SessionRecord> FindSession(const std::string& tokenHash) = 0;
    virtual void UpdateSession(const SessionRecord& session) = 0;
    virtual void DeleteSession(const std::string& tokenHash) = 0;
    virtual void DeleteSessionFamily(const std::string& family) = 0;
    virtual void InsertResetToken(const std::string& tokenHash, const std::string& uid,
                                  std::int64_t expiresMs) = 0;
    // Removes the token and answers its uid when it was unexpired: a reset token works once.
    virtual std::optional<std::string> TakeResetToken(const std::string& tokenHash,
                                                      std::int64_t nowMs) = 0;
    // Revokes every id token and refresh session of the user.
    virtual void DeleteTokensOf(const std::string& uid) = 0;
    // Also forgets rotated-out refresh tokens whose grace ended before `rotatedBeforeMs`.
    virtual void PurgeExpiredTokens(std::int64_t nowMs, std::int64_t rotatedBeforeMs) = 0;

    virtual std::optional<Player> FindPlayer(const std::string& uid) = 0;
    virtual std::optional<Player> FindPlayerByNameKey(const std::string& nameKey) = 0;
    // The uid holding a name key; the lookup of every name check.
    virtual std::optional<std::string> NameKeyHolder(const std::string& nameKey) {
        auto player = FindPlayerByNameKey(nameKey);
        return player ? std::optional<std::string>(player->uid) : std::nullopt;
    }
    virtual void SavePlayer(const Player& player) = 0;
    virtual void DeletePlayer(const std::string& uid) = 0;
    // Named players with wins, most wins first, ties to the earlier last win.
    virtual std::vector<LeaderboardEntry> Leaderboard(std::size_t limit) = 0;

    virtual void SaveMatch(const MatchRecord& match) = 0;
    virtual std::optional<MatchRecord> FindMatch(const std::string& matchId) = 0;
    // The longest-waiting search created after `createdAfterMs` by someone else.
    virtual std::optional<MatchRecord> FindOldestSearch(const std::string& excludingUid,
                                                        std::int64_t createdAfterMs) = 0;
    virtual std::vector<MatchRecord> ListOpenMatches(const std::string& excludingUid,
                                                     std::int64_t createdAfterMs,
                                                     std::size_t limit) = 0;
    // Searching, open or started matches the user is part of.
    virtual std::vector<MatchRecord> ListUnfinishedMatchesOf(const std::string& uid) = 0;
    virtual std::vector<MatchRecord> ListMatchesInState(MatchState state) = 0;
    // Also forgets the referee's steps of the purged matches.
    virtual void PurgeFinishedMatches(std::int64_t endedBeforeMs) = 0;

    virtual void AppendRefereeStep(const std::string& matchId, int round,
                                   const RefereeStep& step) = 0;
    // The round's steps in the order they were appended.
    virtual std::vector<RefereeStep> ListRefereeSteps(const std::string& matchId, int round) = 0;

    // Strictly increasing across restarts, zero-padded so key order is write order.
    virtual std::string NextMessageId() = 0;
    virtual void InsertMessage(const std::string& uid, const InboxMessage& message) = 0;
    virtual std::vector<InboxMessage> ListMessages(const std::string& uid) = 0;  // key order
    virtual std::optional<InboxMessage> FindMessage(const std::string& uid,
                                                    const std::string& id) = 0;
    virtual bool DeleteMessage(const std::string& uid, const std::string& id) = 0;
    virtual void DeleteInbox(const std::string& uid) = 0;
    // The number of messages, counted up to `limit` (so the cost stays bounded by it).
    virtual std::size_t CountMessages(const std::string& uid, std::size_t limit) = 0;

    // Answers of relayed requests by (user, request id), kept in the data so that a request sent
    // again after a restart is still recognised.
    virtual void SaveRequestAnswer(const std::string& uid, const std::string& requestId,
                                   const StoredAnswer& answer, std::int64_t nowMs) = 0;
    // The answer stored at or after `sinceMs`.
    virtual std::optional<StoredAnswer> FindRequestAnswer(const std::string& uid,
                                                          const std::string& requestId,
                                                          std::int64_t sinceMs) = 0;
    // Removes at most `most` of the answers stored before `storedBeforeMs`, oldest first, and
    // answers how many went.
    virtual std::size_t PurgeRequestAnswers(std::int64_t storedBeforeMs, std::size_t most) = 0;

    virtual void InsertPushToken(const std::string& tokenHash, std::int64_t createdMs) = 0;
    virtual bool HasPushToken(const std::string& tokenHash) = 0;
    // Adds the topic once; answers how many topics the token then has.
    virtual std::size_t AddTopic(const std::string& tokenHash, const std::string& topic) = 0;
    virtual std::vector<std::string> ListTopics(const std::string& tokenHash) = 0;

    virtual void InsertAnalyticsEvent(const std::string& name, const std::string& paramsJson,
                                      std::int64_t clientMs, std::int64_t receivedMs) = 0;
    virtual std::size_t CountAnalyticsEvents() = 0;

    virtual std::size_t PurgeAnalyticsEvents(std::int64_t receivedBeforeMs) = 0;

    virtual void InsertMail(const OutboxMail& mail) = 0;
    virtual std::vector<OutboxMail> ListMail() = 0;
    // Mail past its expiry, or stored before `createdBeforeMs`.
    virtual std::size_t PurgeMail(std::int64_t nowMs, std::int64_t createdBeforeMs) = 0;
};

}  // namespace zumbra::server
