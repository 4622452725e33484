/*
 * Builds the state the services share from the configuration, and keeps the helpers around it:
 * token lookup, the memory of storage failures and a stock of read connections. A bearer token is
 * cut from its header, hashed with the secret pepper and looked up by that hash, in the main
 * storage or in a reader's. NoteFailure leaves a time that StorageFailedRecently compares with the
 * clock. That time is atomic and the readers have a mutex of their own, so neither needs the
 * core's `mutex`.
 */
#include "server/ServerCore.h"

namespace zumbra::server {

namespace {

// Hashing yields the cores to the I/O threads under a flood of sign-ups.
constexpr int kHashingNiceness = 10;

}  // namespace

// Members are built in the order the class declares them, so config and log come first; later ones
// read these, as configIn and logIn are already moved from. Limits per minute become a rate per
// second with a full minute's burst: 30 a minute is 0.5 a second, up to 30 at once.
ServerCore::ServerCore(ServerConfig configIn, const Clock& clockIn,
                       std::shared_ptr<spdlog::logger> logIn, std::unique_ptr<Storage> storageIn,
                       KeyMaterial keysIn)
    : config(std::move(configIn)),
      clock(clockIn),
      log(std::move(logIn)),
      storage(std::move(storageIn)),
      keys(keysIn),
      passwords({config.passwordOpsLimit, config.passwordMemLimit, config.passwordHasherExecutable,
                 config.passwordThreads, kHashingNiceness, config.passwordHashTimeoutMs},
                log),
      startedMs(clockIn.NowMs()),
      hub(config.maxStreamsPerUser, config.maxStreamsTotal),
      failures(clockIn, log, config.failureLogIntervalMs),
      connections(config.maxConnectionsPerAddress),
      userRequests(clockIn, config.userRequestsPerSecond, config.userRequestBurst),
      signInFailuresByEmail(clockIn, {config.signInMaxFailures, config.signInBaseDelayMs,
                                      config.signInMaxDelayMs, config.signInWindowMs}),
      signInFailuresByAddress(clockIn,
                              {config.signInMaxFailuresPerAddress, config.signInBaseDelayMs,
                               config.signInMaxDelayMs, config.signInWindowMs}),
      resetMailsByEmail(clockIn, 3, config.resetTokenTtlMs),
      signUpsByAddress(clockIn, config.signUpsPerAddressPerMinute / 60.0,
                       config.signUpsPerAddressPerMinute),
      anonymousByAddress(clockIn, config.anonymousPerAddressPerMinute / 60.0,
                         config.anonymousPerAddressPerMinute),
      accountsInAll(clockIn, config.accountsPerSecond, config.accountsPerSecond),
      signInsByAddress(clockIn, config.signInsPerAddressPerMinute / 60.0,
                       config.signInsPerAddressPerMinute),
      signInsInAll(clockIn, config.signInsPerSecond, config.signInsPerSecond),
      lockedWork(1, config.passwordThreads + config.passwordQueue, 0),
      passwordWork(config.passwordThreads, config.passwordQueue, kHashingNiceness) {}

std::string ServerCore::HashToken(const std::string& token) const {
    // Qualified, since the plain name would find this member instead. Stored hashes match only
    // while the pepper stays the same.
    return zumbra::server::HashToken(keys.tokenPepper, token);
}

void ServerCore::NoteFailure(const std::exception& error) {
    if (dynamic_cast<const StorageError*>(&error) != nullptr) {
        // 0 means no failure so far, so a clock reading 0 is stored as 1.
        lastStorageFailureMs_.store(std::max<std::int64_t>(1, Now()));
    }
}

bool ServerCore::StorageFailedRecently() const {
    constexpr std::int64_t kReportedForMs = 60'000;
    const std::int64_t last = lastStorageFailureMs_.load();
    // A failure at 100'000 is reported through 159'999; a newer one starts the minute again.
    return last != 0 && Now() - last < kReportedForMs;
}

std::optional<std::string> ServerCore::UserOfIdToken(const std::string& idToken) {
    return UserOfIdToken(idToken, *storage);
}

std::optional<std::string> ServerCore::UserOfIdToken(const std::string& idToken, Storage& from) {
    // Refused before any hashing or lookup is spent on it.
    if (idToken.empty() || idToken.size() > 128) {
        return std::nullopt;
    }
    return from.FindIdTokenUser(HashToken(idToken), Now());
}

std::unique_ptr<Storage> ServerCore::TakeReader() {
    {
        // Held only for the list: opening a new connection below happens outside the lock.
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    return storage->OpenReader();
}

void ServerCore::ReturnReader(std::unique_ptr<Storage> reader) {
    constexpr std::size_t kMaxIdleReaders = 32;
    std::lock_guard lock(readersMutex_);
    // Null is accepted, as TakeReader can hand it out. Beyond 32 idle ones the reader is closed
    // when the parameter goes away.
    if (reader && idleReaders_.size() < kMaxIdleReaders) {
        idleReaders_.push_back(std::move(reader));
    }
}

std::optional<std::string> BearerToken(std::string_view authorization) {
    constexpr std::string_view prefix = "Bearer ";
    // The scheme must match exactly, capital and space included, with something after it.
    if (authorization.size() <= prefix.size() || authorization.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::string_view token = authorization.substr(prefix.size());
    // "Bearer abc  " gives "abc"; with nothing but spaces after the prefix the token ends up empty
    // and counts as none.
    while (!token.empty() && token.back() == ' ') {
        token.remove_suffix(1);
    }
    if (token.empty()) {
        return std::nullopt;
    }
    return std::string(token);
}

}  // namespace zumbra::server
