/*
 * Three in-memory limiters keyed by string: a token bucket for requests, a fixed window for
 * failures, and a growing delay after failures. Each reads the clock, then works on its own table
 * under its own mutex. For the two failure limiters the caller asks first, records a failure
 * afterwards, and may clear the key with Reset.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace zumbra::server {

RateLimiter::RateLimiter(const Clock& clock, double perSecond, double burst)
    : clock_(clock), perSecond_(perSecond), burst_(burst) {}

bool RateLimiter::TryAcquire(const std::string& key) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    Prune(now);
    // A new key starts with a full bucket. Pruning comes first because it may erase the very entry
    // that is looked up here.
    auto [it, inserted] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!inserted) {
        // A clock that steps back counts as no time passed, so it cannot take tokens away. At 2
        // per second, 250 ms adds half a token.
        const double elapsed =
            static_cast<double>(std::max<std::int64_t>(0, now - bucket.updatedMs));
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed / 1000.0 * perSecond_);
        bucket.updatedMs = now;
    }
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(std::int64_t nowMs) {
    if (nowMs - lastPruneMs_ < 60'000) {
        return;
    }
    lastPruneMs_ = nowMs;
    // The time an empty bucket takes to fill: a burst of 10 at 2 per second gives 5000 ms. A key
    // idle that long would be full anyway, so dropping it changes nothing for its next request.
    const double refillMs = perSecond_ > 0 ? burst_ / perSecond_ * 1000.0 : 0.0;
    std::erase_if(buckets_, [&](const auto& item) {
        return static_cast<double>(nowMs - item.second.updatedMs) >= refillMs;
    });
}

FailureWindow::FailureWindow(const Clock& clock, int maxFailures, std::int64_t windowMs)
    : clock_(clock), maxFailures_(maxFailures), windowMs_(windowMs) {}

bool FailureWindow::IsBlocked(const std::string& key) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return false;
    }
    if (now - it->second.firstMs >= windowMs_) {
        entries_.erase(it);
        return false;
    }
    return it->second.count >= maxFailures_;
}

void FailureWindow::RecordFailure(const std::string& key) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    // Closed windows are normally dropped when their key is asked about; this sweep catches keys
    // nobody asks about again, and runs only when the table is large.
    if (entries_.size() > 100'000) {
        std::erase_if(entries_,
                      [&](const auto& item) { return now - item.second.firstMs >= windowMs_; });
    }
    Entry& entry = entries_[key];
    // A count of 0 marks an entry that operator[] has just created, so its window opens now.
    if (entry.count == 0 || now - entry.firstMs >= windowMs_) {
        entry = Entry{0, now};
    }
    ++entry.count;
}

void FailureWindow::Reset(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

FailureBackoff::FailureBackoff(const Clock& clock, Limits limits)
    : clock_(clock), limits_(limits) {}

bool FailureBackoff::MustWait(const std::string& key) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return false;
    }
    // Measured from the latest failure, so each new one keeps the history alive.
    if (now - it->second.lastFailureMs >= limits_.forgetMs) {
        entries_.erase(it);
        return false;
    }
    return now < it->second.nextAllowedMs;
}

void FailureBackoff::RecordFailure(const std::string& key) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    if (entries_.size() > 100'000) {
        std::erase_if(entries_, [&](const auto& item) {
            return now - item.second.lastFailureMs >= limits_.forgetMs;
        });
    }
    Entry& entry = entries_[key];
    if (entry.failures > 0 && now - entry.lastFailureMs >= limits_.forgetMs) {
        entry = Entry{};
    }
    ++entry.failures;
    entry.lastFailureMs = now;
    const int over = entry.failures - limits_.freeFailures + 1;
    if (over > 0) {
        std::int64_t delay = limits_.baseDelayMs;
        // Doubling stops once the maximum is reached, so the delay cannot overflow however many
        // failures pile up. With a base of 1000 and a maximum of 5000 the delays run 1000, 2000,
        // 4000, then 8000 cut to 5000.
        for (int i = 1; i < over && delay < limits_.maxDelayMs; ++i) {
            delay *= 2;
        }
        entry.nextAllowedMs = now + std::min(delay, limits_.maxDelayMs);
    }
}

void FailureBackoff::Reset(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

}  // namespace zumbra::server
