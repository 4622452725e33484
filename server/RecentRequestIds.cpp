#include "server/RecentRequestIds.h"

#include <array>
#include <functional>
#include <new>

namespace zumbra::server {

namespace {

constexpr int kProbes = 3;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// The bits of one id: double hashing from one mixed pair of hashes.
std::array<std::size_t, kProbes> Probes(std::string_view uid, std::string_view requestId,
                                        std::size_t bits) {
    const std::hash<std::string_view> hash;
    const std::uint64_t a = Mix(hash(uid) * 31 + hash(requestId));
    const std::uint64_t b = Mix(a ^ 0x9e3779b97f4a7c15ULL) | 1;
    std::array<std::size_t, kProbes> probes{};
    for (int i = 0; i < kProbes; ++i) {
        probes[static_cast<std::size_t>(i)] =
            static_cast<std::size_t>((a + static_cast<std::uint64_t>(i) * b) & (bits - 1));
    }
    return probes;
}

bool Has(const std::uint64_t* words, std::size_t bit) {
    return words != nullptr && (words[bit / 64] >> (bit % 64) & 1) != 0;
}

}  // namespace

RecentRequestIds::RecentRequestIds(std::int64_t keepMs, std::size_t bits)
    : keepMs_(keepMs), bits_(bits < 64 ? 64 : bits) {}

void RecentRequestIds::Age(std::int64_t nowMs) {
    if (!started_) {
        started_ = true;
        currentSinceMs_ = nowMs;
        return;
    }
    // An id taken into the current generation stays through the whole next one, so for at
    // least `keepMs`.
    if (nowMs - currentSinceMs_ >= keepMs_) {
        previous_ = std::move(current_);
        currentSinceMs_ = nowMs;
    }
}

std::uint64_t* RecentRequestIds::Current() {
    if (!current_) {
        current_.reset(static_cast<std::uint64_t*>(std::calloc(bits_ / 64, sizeof(std::uint64_t))));
        if (!current_) {
            throw std::bad_alloc();
        }
    }
    return current_.get();
}

void RecentRequestIds::Add(std::string_view uid, std::string_view requestId, std::int64_t nowMs) {
    Age(nowMs);
    std::uint64_t* words = Current();
    for (std::size_t bit : Probes(uid, requestId, bits_)) {
        words[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

bool RecentRequestIds::MayHold(std::string_view uid, std::string_view requestId,
                               std::int64_t nowMs) {
    Age(nowMs);
    const auto probes = Probes(uid, requestId, bits_);
    for (const std::uint64_t* words : {current_.get(), previous_.get()}) {
        bool all = words != nullptr;
        for (std::size_t bit : probes) {
            all = all && Has(words, bit);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

}  // namespace zumbra::server
