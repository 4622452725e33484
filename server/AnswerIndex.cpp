#include "server/AnswerIndex.h"

#include <functional>

namespace zumbra::server {

std::uint64_t AnswerIndex::Key(std::string_view uid, std::string_view requestId) {
    const std::uint64_t user = std::hash<std::string_view>{}(uid);
    const std::uint64_t request = std::hash<std::string_view>{}(requestId);
    // Mixed so that swapping the two parts, or equal parts, give other keys.
    return user ^ (request + 0x9e3779b97f4a7c15ULL + (user << 6) + (user >> 2));
}

std::optional<std::int64_t> AnswerIndex::Put(std::uint64_t key, std::int64_t seq) {
    openLastSeq_ = std::max(openLastSeq_, seq);
    auto [it, added] = open_.try_emplace(key, seq);
    if (added) {
        return std::nullopt;
    }
    return std::exchange(it->second, seq);
}

void AnswerIndex::Unput(std::uint64_t key, std::optional<std::int64_t> before) {
    if (before) {
        open_[key] = *before;
    } else {
        open_.erase(key);
    }
}

void AnswerIndex::Seal(std::size_t partSize) {
    if (open_.size() < partSize) {
        return;
    }
    Part part;
    part.entries.assign(open_.begin(), open_.end());
    std::sort(part.entries.begin(), part.entries.end(), ByKey{});
    part.lastSeq = openLastSeq_;
    sealed_.push_back(std::move(part));
    open_.clear();
}

void AnswerIndex::DropBelow(std::int64_t seq) {
    while (!sealed_.empty() && sealed_.front().lastSeq < seq) {
        sealed_.pop_front();
    }
    if (sealed_.empty() && openLastSeq_ < seq) {
        open_.clear();
    }
}

}  // namespace zumbra::server
