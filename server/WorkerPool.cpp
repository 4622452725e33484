/*
 * Runs submitted work on a fixed set of threads fed by one bounded queue. A mutex guards the queue
 * and the stop flag, and a condition variable wakes the threads for either.
 */
#include "server/WorkerPool.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace zumbra::server {

namespace {

thread_local bool lowPriorityThread = false;

}  // namespace

bool WorkerPool::OnLowPriorityThread() {
    return lowPriorityThread;
}

WorkerPool::WorkerPool(std::size_t threads, std::size_t maxQueued, int niceness)
    : maxQueued_(maxQueued) {
    // A request for 0 threads still starts one, or queued work would never run.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i) {
        threads_.emplace_back([this, niceness] { Run(niceness); });
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::TrySubmit(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        // The limit counts waiting work only, not what the threads are already running.
        if (stopping_ || queue_.size() >= maxQueued_) {
            return false;
        }
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
    return true;
}

// Work already running is finished and joined, while queued work is dropped unrun. Must not be
// called from a pool thread, which can't join itself.
void WorkerPool::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
        // The dropped work is destroyed on return, outside the lock.
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::Run(int niceness) {
    // Linux gives each thread its own nice value.
    if (niceness > 0) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), niceness);
        lowPriorityThread = true;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        auto work = std::move(queue_.front());
        queue_.pop_front();
        // Released while working, so others can submit and take work meanwhile.
        lock.unlock();
        try {
            work();
        } catch (...) {
            // Work answers its own failures; a stray exception must not end the thread.
        }
        lock.lock();
    }
}

}  // namespace zumbra::server
