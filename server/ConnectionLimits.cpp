/*
 * Counts open connections under one mutex and ties each slot to a shared_ptr whose deleter gives
 * it back, so this object must outlive its slots.
 */
#include "server/ConnectionLimits.h"

namespace zumbra::server {

std::shared_ptr<void> ConnectionLimits::TryTake(const std::string& address) {
    {
        // The lock ends before the shared_ptr is made: if that allocation throws, the deleter runs
        // and locks again.
        std::lock_guard lock(mutex_);
        std::size_t& mine = byAddress_[address];
        if (open_ >= maxTotal_.load() || mine >= maxPerAddress_) {
            // The lookup made a zero entry; dropping it keeps refused addresses from growing the
            // map.
            if (mine == 0) {
                byAddress_.erase(address);
            }
            return nullptr;
        }
        ++mine;
        ++open_;
    }
    // Not a null pointer: the slot's presence is what callers test.
    return std::shared_ptr<void>(this, [address](void* limits) {
        static_cast<ConnectionLimits*>(limits)->Release(address);
    });
}

void ConnectionLimits::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --open_;
    auto it = byAddress_.find(address);
    if (it != byAddress_.end() && --it->second == 0) {
        byAddress_.erase(it);
    }
}

std::size_t ConnectionLimits::Open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace zumbra::server
