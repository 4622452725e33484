#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "server/HttpTypes.h"

namespace zumbra::server {

// The answers of relayed requests by (user, "X-Request-Id"), kept for a while: a client that
// lost an answer to the network may send the same request again and gets the same answer,
// without the move or deal being relayed twice. Not thread-safe: used under the state lock.
class ReplayCache {
public:
    ReplayCache(std::int64_t ttlMs, std::size_t capacity) : ttlMs_(ttlMs), capacity_(capacity) {}
    ReplayCache(const ReplayCache&) = delete;
    ReplayCache& operator=(const ReplayCache&) = delete;

    const HttpResponse* Find(const std::string& key, std::int64_t nowMs);
    void Remember(const std::string& key, HttpResponse response, std::int64_t nowMs);

    static std::string Key(const std::string& uid, const std::string& requestId) {
        return uid + '\n' + requestId;
    }

private:
    struct Entry {
        HttpResponse response;
        std::int64_t storedMs;
    };
    void Evict(std::int64_t nowMs);

    std::int64_t ttlMs_;
    std::size_t capacity_;
    std::unordered_map<std::string, Entry> entries_;
    std::deque<std::pair<std::int64_t, std::string>> order_;
};

}  // namespace zumbra::server
