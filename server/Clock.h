#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zumbra::server {

// Milliseconds since the Unix epoch. Every expiry, timeout and rate decision of the server reads
// time through this interface, so tests step it by hand instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

// Thread-safe: the server's I/O threads read it while a test advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'800'000'000'000) : nowMs_(startMs) {}
    std::int64_t NowMs() const override { return nowMs_.load(); }
    void AdvanceMs(std::int64_t ms) { nowMs_.fetch_add(ms); }
    void AdvanceSeconds(std::int64_t s) { AdvanceMs(s * 1000); }

private:
    std::atomic<std::int64_t> nowMs_;
};

}  // namespace zumbra::server
