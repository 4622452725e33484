#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Clock.h"

namespace zumbra::server {

// A token bucket per key: `burst` requests at once, refilled at `perSecond`. Keys idle long
// enough to have refilled are forgotten, so the table stays bounded by the active keys.
class RateLimiter {
public:
    RateLimiter(const Clock& clock, double perSecond, double burst);
    RateLimiter(const RateLimiter&) = delete;
    RateLimiter& operator=(const RateLimiter&) = delete;

    // Takes one request from the key's budget; false when it is spent.
    bool TryAcquire(const std::string& key);

private:
    struct Bucket {
        double tokens;
        std::int64_t updatedMs;
    };
    void Prune(std::int64_t nowMs);

    const Clock& clock_;
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t lastPruneMs_ = 0;
};

// Failures per key (sign-in attempts): a window opens at a key's first failure; once `maxFailures`
// fall within it the key stays blocked until the window closes `windowMs` after it opened.
class FailureWindow {
public:
    FailureWindow(const Clock& clock, int maxFailures, std::int64_t windowMs);
    FailureWindow(const FailureWindow&) = delete;
    FailureWindow& operator=(const FailureWindow&) = delete;

    bool IsBlocked(const std::string& key);
    void RecordFailure(const std::string& key);
    void Reset(const std::string& key);

private:
    struct Entry {
        int count = 0;
        std::int64_t firstMs = 0;
    };

    const Clock& clock_;
    int maxFailures_;
    std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

// Failed attempts per key (sign-ins by e-mail and by address). The first `freeFailures` cost
// nothing; each further one makes the key wait twice as long before its next attempt, from
// `baseDelayMs` up to `maxDelayMs`; a key without a failure for `forgetMs` starts over. An
// attempt that has waited its turn is judged on its merits, so failures sent by someone else
// slow an account's owner down for a moment but never lock them out.
class FailureBackoff {
public:
    struct Limits {
        int freeFailures;
        std::int64_t baseDelayMs;
        std::int64_t maxDelayMs;
        std::int64_t forgetMs;
    };
    FailureBackoff(const Clock& clock, Limits limits);
    FailureBackoff(const FailureBackoff&) = delete;
    FailureBackoff& operator=(const FailureBackoff&) = delete;

    bool MustWait(const std::string& key);
    void RecordFailure(const std::string& key);
    void Reset(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        std::int64_t lastFailureMs = 0;
        std::int64_t nextAllowedMs = 0;
    };

    const Clock& clock_;
    Limits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace zumbra::server
