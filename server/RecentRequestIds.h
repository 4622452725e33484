#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace zumbra::server {

// The request ids whose answers this run stored, as a filter that may answer "maybe" for an id
// it never took but never "no" for one it took within the last `keepMs`: a "no" spares the
// lookup of the stored answer. It holds two generations of bits, each as old as `keepMs` at
// most before it is cleared, so its memory stays fixed; past the load it was sized for, it says
// "maybe" more often. Not thread-safe.
class RecentRequestIds {
public:
    // `bits` per generation, rounded up to a power of two.
    RecentRequestIds(std::int64_t keepMs, std::size_t bits);
    RecentRequestIds(const RecentRequestIds&) = delete;
    RecentRequestIds& operator=(const RecentRequestIds&) = delete;

    void Add(std::string_view uid, std::string_view requestId, std::int64_t nowMs);
    bool MayHold(std::string_view uid, std::string_view requestId, std::int64_t nowMs);

private:
    struct Free {
        std::size_t alignment;
        void operator()(std::uint64_t* words) const;
    };
    using Words = std::unique_ptr<std::uint64_t[], Free>;

    Words Allocate() const;
    void Age(std::int64_t nowMs);

    std::int64_t keepMs_;
    std::size_t bits_;
    Words current_;
    Words previous_;
    std::int64_t currentSinceMs_ = 0;
    bool started_ = false;
};

}  // namespace zumbra::server
