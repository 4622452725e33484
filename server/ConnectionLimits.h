#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zumbra::server {

// Open connections in all and per client address. The total stays below the descriptor limit,
// so the server keeps descriptors for its files and for answering "/health" beyond the cap.
class ConnectionLimits {
public:
    explicit ConnectionLimits(std::size_t maxPerAddress) : maxPerAddress_(maxPerAddress) {}
    ConnectionLimits(const ConnectionLimits&) = delete;
    ConnectionLimits& operator=(const ConnectionLimits&) = delete;

    void SetMaxTotal(std::size_t maxTotal) { maxTotal_.store(maxTotal); }
    std::size_t MaxTotal() const { return maxTotal_.load(); }

    // A slot held for as long as the returned object lives; null when a cap is reached.
    std::shared_ptr<void> TryTake(const std::string& address);
    std::size_t Open() const;

private:
    void Release(const std::string& address);

    std::size_t maxPerAddress_;
    std::atomic<std::size_t> maxTotal_{static_cast<std::size_t>(-1)};
    mutable std::mutex mutex_;
    std::size_t open_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace zumbra::server
