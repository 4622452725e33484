#include "server/RecentRequestIds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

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

constexpr std::size_t kBlockBits = 512;  // a cache line
constexpr std::size_t kBlockWords = kBlockBits / 64;
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// The bits of one id, all in one block so that a lookup costs one cache miss per generation.
struct Probes {
    std::size_t block;  // its first word
    std::array<std::size_t, kProbes> bits;
};

Probes ProbesOf(std::string_view uid, std::string_view requestId, std::size_t bits) {
    const std::hash<std::string_view> hash;
    const std::uint64_t a = Mix(hash(uid) * 31 + hash(requestId));
    const std::uint64_t b = Mix(a ^ 0x9e3779b97f4a7c15ULL);
    Probes probes{static_cast<std::size_t>(a & (bits / kBlockBits - 1)) * kBlockWords, {}};
    for (std::size_t i = 0; i < kProbes; ++i) {
        probes.bits[i] = static_cast<std::size_t>(b >> (i * 9)) & (kBlockBits - 1);
    }
    return probes;
}

bool HasAll(const std::uint64_t* words, const Probes& probes) {
    const std::uint64_t* block = words + probes.block;
    for (std::size_t bit : probes.bits) {
        if ((block[bit / 64] >> (bit % 64) & 1) == 0) {
            return false;
        }
    }
    return true;
}

std::size_t AlignmentOf(std::size_t bytes) {
    return bytes >= kHugePageBytes ? kHugePageBytes : kBlockBits / 8;
}

}  // namespace

RecentRequestIds::RecentRequestIds(std::int64_t keepMs, std::size_t bits)
    : keepMs_(keepMs),
      bits_(std::bit_ceil(std::max(bits, kBlockBits))),
      current_(Allocate()),
      previous_(Allocate()) {}

void RecentRequestIds::Free::operator()(std::uint64_t* words) const {
    ::operator delete[](words, std::align_val_t{alignment});
}

// Both generations are made and written through before the first request: pages left untouched
// would each cost a page fault (with a TLB flush of every core the process runs on) at their
// first write, thousands of them on the committing thread right when the relays start. Huge
// pages, where the system gives them, make that a handful.
RecentRequestIds::Words RecentRequestIds::Allocate() const {
    const std::size_t bytes = bits_ / 8;
    const std::size_t alignment = AlignmentOf(bytes);
    auto* words = static_cast<std::uint64_t*>(::operator new[](bytes, std::align_val_t{alignment}));
#ifdef __linux__
    if (alignment == kHugePageBytes) {
        ::madvise(words, bytes, MADV_HUGEPAGE);
    }
#endif
    std::memset(words, 0, bytes);
    return Words(words, Free{alignment});
}

void RecentRequestIds::Age(std::int64_t nowMs) {
    if (!started_) {
        started_ = true;
        currentSinceMs_ = nowMs;
        return;
    }
    // An id taken into the current generation stays through the whole next one, so for at
    // least `keepMs`. The generation let go of is cleared to become the next one: its pages are
    // already the process's.
    if (nowMs - currentSinceMs_ >= keepMs_) {
        std::swap(previous_, current_);
        std::memset(current_.get(), 0, bits_ / 8);
        currentSinceMs_ = nowMs;
    }
}

void RecentRequestIds::Add(std::string_view uid, std::string_view requestId, std::int64_t nowMs) {
    Age(nowMs);
    const Probes probes = ProbesOf(uid, requestId, bits_);
    std::uint64_t* block = current_.get() + probes.block;
    for (std::size_t bit : probes.bits) {
        block[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

bool RecentRequestIds::MayHold(std::string_view uid, std::string_view requestId,
                               std::int64_t nowMs) {
    Age(nowMs);
    const Probes probes = ProbesOf(uid, requestId, bits_);
    return HasAll(current_.get(), probes) || HasAll(previous_.get(), probes);
}

}  // namespace zumbra::server
