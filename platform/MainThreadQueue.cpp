#include "platform/MainThreadQueue.h"

#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
}

std::size_t MainThreadQueue::Drain() {
    // The drained batch's vector becomes the next one's, so a steady trickle of posts reuses the
    // same two buffers instead of growing a fresh one every frame.
    std::vector<std::function<void()>> batch = std::move(spare_);
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) {
            spare_ = std::move(batch);
            return 0;
        }
        batch.swap(pending_);
    }
    for (auto& callback : batch) {
        callback();
    }
    const std::size_t ran = batch.size();
    batch.clear();
    spare_ = std::move(batch);
    return ran;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace platform
