#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace backends::cloud {

// Calls onDue on its own thread once the scheduled moment has come. A new Schedule() replaces the
// pending one; Cancel() and the destructor drop it (the destructor waits for a running onDue).
class WakeTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit WakeTimer(std::function<void()> onDue);
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;
    ~WakeTimer();

    void Schedule(TimePoint due);
    void Cancel();

private:
    void Run(const std::stop_token& stop);

    std::function<void()> onDue_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<TimePoint> due_;
    std::jthread thread_;
};

}  // namespace backends::cloud
