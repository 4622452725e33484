#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zumbra::server {

// Where the stored answers of relayed requests are in their log, by a hash of (user, request
// id). The log takes the answers in the order they come, so that none is written into the middle
// of a table; this finds them again. A hash may stand for another request too: whoever reads
// the row checks it. The newest entries are open to changes (and their undoing); older ones are
// sealed in sorted parts of about 16 bytes an entry.
class AnswerIndex {
public:
    static std::uint64_t Key(std::string_view uid, std::string_view requestId);

    // Answers what the key stood for before among the open entries, for Unput.
    std::optional<std::int64_t> Put(std::uint64_t key, std::int64_t seq);
    void Unput(std::uint64_t key, std::optional<std::int64_t> before);

    // Calls `visit(seq)` with the key's entries, newest first, until it answers true.
    template <typename Visit>
    void Find(std::uint64_t key, Visit visit) const {
        if (auto it = open_.find(key); it != open_.end() && visit(it->second)) {
            return;
        }
        for (auto part = sealed_.rbegin(); part != sealed_.rend(); ++part) {
            auto [first, last] = std::equal_range(part->entries.begin(), part->entries.end(),
                                                  Entry{key, 0}, ByKey{});
            for (; first != last; ++first) {
                if (visit(first->second)) {
                    return;
                }
            }
        }
    }

    // Seals the open entries once there are at least `partSize`; never while a change to them
    // may still be undone.
    void Seal(std::size_t partSize);
    // Forgets the parts whose entries all lie below `seq`.
    void DropBelow(std::int64_t seq);

private:
    using Entry = std::pair<std::uint64_t, std::int64_t>;
    struct ByKey {
        bool operator()(const Entry& a, const Entry& b) const { return a.first < b.first; }
    };
    struct Part {
        std::vector<Entry> entries;  // by key
        std::int64_t lastSeq = 0;
    };

    std::deque<Part> sealed_;
    std::unordered_map<std::uint64_t, std::int64_t> open_;
    std::int64_t openLastSeq_ = 0;
};

}  // namespace zumbra::server
