#include "platform/MainThreadQueue.h"

#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& callback : batch) {
        callback();
    }
    return batch.size();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace platform
