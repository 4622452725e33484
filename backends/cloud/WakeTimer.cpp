/*
 * Runs one thread that sleeps until the due moment, a change of it or a stop request, then looks
 * at the state afresh.
 */
#include "backends/cloud/WakeTimer.h"

#include <utility>

namespace backends::cloud {

WakeTimer::WakeTimer(std::function<void()> onDue)
    : onDue_(std::move(onDue)), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

WakeTimer::~WakeTimer() {
    // Ends either wait in Run(); the thread's own destructor then joins it.
    thread_.request_stop();
    changed_.notify_all();
}

void WakeTimer::Schedule(TimePoint due) {
    {
        std::lock_guard lock(mutex_);
        due_ = due;
    }
    changed_.notify_all();
}

void WakeTimer::Cancel() {
    {
        std::lock_guard lock(mutex_);
        due_.reset();
    }
    changed_.notify_all();
}

void WakeTimer::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!due_) {
            changed_.wait(lock, stop, [this] { return due_.has_value(); });
            continue;
        }
        const TimePoint due = *due_;
        if (std::chrono::steady_clock::now() < due) {
            // Wakes early when the moment is replaced or cancelled.
            changed_.wait_until(lock, stop, due, [this, due] { return due_ != due; });
            continue;
        }
        // Cleared and unlocked before the call, so that onDue may itself call Schedule() without
        // deadlock or losing the new moment.
        due_.reset();
        lock.unlock();
        onDue_();
        lock.lock();
    }
}

}  // namespace backends::cloud
