/*
 * Maps keys to sequence numbers in open-addressed hash tables: one open table takes the changes,
 * and a queue of sealed ones, oldest first, is only read or dropped. Put writes through Part::Add
 * and returns what Unput needs to restore the key. Seal moves a large enough open table to the
 * back of the queue, and DropBelow frees tables from the front.
 */
#include "server/AnswerIndex.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace zumbra::server {

namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::uint64_t AnswerIndex::Key(std::string_view uid, std::string_view requestId) {
    const std::uint64_t user = std::hash<std::string_view>{}(uid);
    const std::uint64_t request = std::hash<std::string_view>{}(requestId);
    // Mixed so that swapping the two parts, or equal parts, give other keys.
    return user ^ (request + 0x9e3779b97f4a7c15ULL + (user << 6) + (user >> 2));
}

std::size_t AnswerIndex::Part::Home(std::uint64_t key) const {
    // The keys' low bits may repeat; a multiply spreads every bit over the top ones.
    const int bits = std::countr_zero(slots_.size());
    // Needs a power-of-two size above 1. With 64 slots, bits is 6, so the shift by 58 leaves a
    // slot from 0 to 63.
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> (64 - bits));
}

const AnswerIndex::Entry* AnswerIndex::Part::Lookup(std::uint64_t key) const {
    if (used_ == 0) {
        return nullptr;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Entry& slot = slots_[i];
        if (slot.second == 0) {
            return nullptr;
        }
        if (slot.first == key) {
            return &slot;
        }
    }
}

AnswerIndex::Entry& AnswerIndex::Part::Add(std::uint64_t key) {
    // A table without slots counts as full, so the first Add makes 64. Those hold 48 entries; the
    // next Add doubles them, which ends references handed out before.
    if (4 * (used_ + 1) > 3 * slots_.size()) {
        Reserve(std::max(kFirstSlots, 2 * slots_.size()));
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Entry& slot = slots_[i];
        if (slot.second == 0) {
            ++used_;
            slot.first = key;
            // The caller must set a non-zero sequence number next, or the counted slot still reads
            // as free.
            return slot;
        }
        if (slot.first == key) {
            return slot;
        }
    }
}

// Moves back the entries after it that their probe would not find past the gap.
void AnswerIndex::Part::Remove(std::uint64_t key) {
    if (used_ == 0) {
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = Home(key);
    while (slots_[gap].second != 0 && slots_[gap].first != key) {
        gap = (gap + 1) & mask;
    }
    if (slots_[gap].second == 0) {
        return;
    }
    for (std::size_t i = (gap + 1) & mask; slots_[i].second != 0; i = (i + 1) & mask) {
        // With the gap at 5, an entry at 7 whose home is 4 moves back, as 3 >= 2; one whose home
        // is 6 stays, as 1 < 2.
        const std::size_t home = Home(slots_[i].first);
        // Stays where it is if its home lies cyclically in (gap, i].
        if (((i - home) & mask) >= ((i - gap) & mask)) {
            slots_[gap] = slots_[i];
            gap = i;
        }
    }
    slots_[gap] = Entry{0, 0};
    --used_;
}

void AnswerIndex::Part::Clear() {
    std::fill(slots_.begin(), slots_.end(), Entry{0, 0});
    used_ = 0;
    lastSeq = 0;
}

void AnswerIndex::Part::Reserve(std::size_t slots) {
    if (slots <= slots_.size()) {
        return;
    }
    // Home slots depend on the table size, so entries are probed in afresh, not copied across.
    std::vector<Entry> old(std::bit_ceil(slots), Entry{0, 0});
    old.swap(slots_);
    used_ = 0;
    for (const Entry& entry : old) {
        if (entry.second != 0) {
            Add(entry.first).second = entry.second;
        }
    }
}

std::optional<std::int64_t> AnswerIndex::Put(std::uint64_t key, std::int64_t seq) {
    // Unput does not lower this again, so it is an upper bound, which can only delay a drop.
    open_.lastSeq = std::max(open_.lastSeq, seq);
    Entry& entry = open_.Add(key);
    if (entry.second == 0) {
        entry.second = seq;
        return std::nullopt;
    }
    return std::exchange(entry.second, seq);
}

void AnswerIndex::Unput(std::uint64_t key, std::optional<std::int64_t> before) {
    if (before) {
        open_.Add(key).second = *before;
    } else {
        open_.Remove(key);
    }
}

void AnswerIndex::Seal(std::size_t partSize) {
    if (open_.Size() < std::max<std::size_t>(partSize, 1)) {
        return;
    }
    // The next part takes as many entries, without growing on the way.
    const std::size_t slots = open_.Capacity();
    sealed_.push_back(std::move(open_));
    // The move copies the plain counters, so open_ needs a fresh Part to start again from zero.
    open_ = Part{};
    open_.Reserve(slots);
}

void AnswerIndex::DropBelow(std::int64_t seq) {
    while (!sealed_.empty() && sealed_.front().lastSeq < seq) {
        sealed_.pop_front();
    }
    if (sealed_.empty() && open_.lastSeq < seq) {
        open_.Clear();
    }
}

}  // namespace zumbra::server
