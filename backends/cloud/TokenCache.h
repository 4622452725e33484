#pragma once

#include <mutex>
#include <string>

namespace backends::cloud {

// The current id token, readable from the event-stream threads while the main thread renews it.
// Empty while nobody is signed in. Thread-safe; never logged.
class TokenCache {
public:
    void Set(std::string token) {
        std::lock_guard lock(mutex_);
        token_ = std::move(token);
    }
    [[nodiscard]] std::string Get() const {
        std::lock_guard lock(mutex_);
        return token_;
    }

private:
    mutable std::mutex mutex_;
    std::string token_;
};

}  // namespace backends::cloud
