#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The one door from other threads into the main thread. Backends and workers post callbacks;
// the frame loop drains them in its platform step, in posting order. Callbacks posted while a
// drain runs wait for the next drain, so a callback that posts again cannot starve the frame.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe.
    void Post(std::function<void()> callback);

    // Main thread only. Runs what was posted before the call; returns how many ran.
    std::size_t Drain();

    // Thread-safe.
    [[nodiscard]] bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    // Main thread only: the buffer of the last batch, kept for its room.
    std::vector<std::function<void()>> spare_;
};

}  // namespace platform
