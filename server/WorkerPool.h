#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zumbra::server {

// A few threads of their own for slow work (password hashing), so the I/O threads never run it.
// The queue is bounded: work that finds it full is refused at once rather than left to wait.
// The threads run at a lower priority, so under a flood the I/O threads still get the cores.
class WorkerPool {
public:
    WorkerPool(std::size_t threads, std::size_t maxQueued, int niceness);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the queue is full or the pool has stopped; the work is not run then.
    bool TrySubmit(std::function<void()> work);
    // Drops the queued work, lets running work finish, joins the threads. Idempotent.
    void Stop();

    // True on a thread of a pool that runs below the normal priority.
    static bool OnLowPriorityThread();

private:
    void Run(int niceness);

    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zumbra::server
