/*
 * Keeps answers for a fixed time and up to a capacity, with a queue in order of arrival so that
 * the oldest leave first.
 */
#include "server/ReplayCache.h"

namespace zumbra::server {

// The pointer refers into the table, so use it before the next call, which may evict the entry.
const HttpResponse* ReplayCache::Find(const std::string& key, std::int64_t nowMs) {
    Evict(nowMs);
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.response;
}

void ReplayCache::Remember(const std::string& key, HttpResponse response, std::int64_t nowMs) {
    Evict(nowMs);
    while (entries_.size() >= capacity_ && !order_.empty()) {
        entries_.erase(order_.front().second);
        order_.pop_front();
    }
    // Only a new key joins the queue, so each stored key appears there once.
    if (entries_.insert_or_assign(key, Entry{std::move(response), nowMs}).second) {
        order_.emplace_back(nowMs, key);
    }
}

void ReplayCache::Evict(std::int64_t nowMs) {
    while (!order_.empty() && nowMs - order_.front().first >= ttlMs_) {
        entries_.erase(order_.front().second);
        order_.pop_front();
    }
}

}  // namespace zumbra::server
