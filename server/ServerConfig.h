#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zumbra::server {

// Every setting of the server. Durations are in milliseconds unless the name says otherwise;
// the defaults are the production values, tests shorten them.
struct ServerConfig {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 0;
    std::string dataFile = "zumbra-server.db";
    // Empty: beside the data file ("<data>.keys"); for ":memory:" the keys live in memory only.
    std::string keyFile;
    // Allows new keys beside existing data (which ends every session); otherwise a missing key
    // file refuses the start.
    bool resetKeys = false;
    int threads = 4;
    // Background checkpoint period, and the journal size at which it is folded back completely.
    std::int64_t journalCheckpointMs = 250;
    std::int64_t journalLimitBytes = 64LL * 1024 * 1024;

    std::int64_t readTimeoutMs = 30'000;
    std::int64_t writeTimeoutMs = 30'000;
    std::uint32_t maxHeaderBytes = 8 * 1024;
    std::uint64_t maxBodyBytes = 16 * 1024;
    std::int64_t shutdownDrainMs = 200;
    // Failed requests are logged at most once per kind and interval, with counts of the rest.
    std::int64_t failureLogIntervalMs = 10'000;

    std::int64_t tickMs = 1'000;
    std::int64_t searchExpiryMs = 40'000;
    std::int64_t streamGoneTimeoutMs = 60'000;
    std::int64_t rematchWindowMs = 120'000;
    std::int64_t keepAliveMs = 15'000;
    // Relayed deals and moves are replayed with the rules and refused when impossible, and only
    // the replay's winner is credited. Off only for load tests of the relay alone.
    bool refereeMatches = true;

    std::int64_t idTokenTtlMs = 3'600'000;
    std::int64_t refreshTokenTtlMs = 365LL * 24 * 3'600'000;
    std::int64_t refreshGraceMs = 3'600'000;
    std::int64_t resetTokenTtlMs = 3'600'000;
    // Ages past which the stores are cut back: anonymous accounts nobody signed in with or
    // renewed, analytics rows, and outbox mail (also dropped once its code has expired).
    std::int64_t anonymousIdleExpiryMs = 90LL * 24 * 3'600'000;
    std::int64_t analyticsRetentionMs = 90LL * 24 * 3'600'000;
    std::int64_t outboxRetentionMs = 24LL * 3'600'000;

    // Failed sign-ins free per e-mail and per address within the window; after them each attempt
    // waits, from the base delay doubling up to the longest.
    int signInMaxFailures = 5;
    std::int64_t signInWindowMs = 15 * 60'000;
    int signInMaxFailuresPerAddress = 50;
    std::int64_t signInBaseDelayMs = 1'000;
    std::int64_t signInMaxDelayMs = 60'000;
    // Accounts created per client address and minute (e-mail, anonymous), and in all per second;
    // sign-ins likewise.
    double signUpsPerAddressPerMinute = 10;
    double anonymousPerAddressPerMinute = 30;
    double accountsPerSecond = 20;
    double signInsPerAddressPerMinute = 60;
    double signInsPerSecond = 50;
    // Password hashing runs on threads of its own; requests beyond the queue are told to retry.
    std::size_t passwordThreads = 2;
    std::size_t passwordQueue = 32;
    // Each hashing thread hashes in a process of its own, so the memory every hash maps and
    // unmaps stays out of the server's address space: this executable run in its hashing mode
    // (main gives its own; empty hashes on the threads themselves, for programs that cannot run
    // as a hasher). A process that takes longer than the timeout is ended and the request refused.
    std::string passwordHasherExecutable;
    std::int64_t passwordHashTimeoutMs = 10'000;

    // Open connections in all (0: the descriptor limit less a reserve) and per client address;
    // beyond them a connection gets one answer, "/health" as usual and anything else a refusal.
    std::size_t maxConnections = 0;
    std::size_t maxConnectionsPerAddress = 1'000;
    std::size_t maxStreamsPerUser = 4;
    std::size_t maxStreamsTotal = 20'000;
    std::size_t maxInboxPerUser = 200;
    std::size_t maxQueuedEventsPerStream = 256;
    // Per-user request budget of the game endpoints that a client may repeat (moves, name checks).
    double userRequestsPerSecond = 20.0;
    double userRequestBurst = 40.0;

    // Argon2id cost; tests lower it to the minimum.
    unsigned long long passwordOpsLimit = 2;
    std::size_t passwordMemLimit = 64ULL * 1024 * 1024;
};

}  // namespace zumbra::server
