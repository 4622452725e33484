#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zumbra::server {

// Where the stored answers of relayed requests are in their log, by a hash of (user, request
// id). The log takes the answers in the order they come, so that none is written into the middle
// of a table; this finds them again. A hash may stand for another request too: whoever reads
// the row checks it. The newest entries are open to changes (and their undoing); older ones are
// sealed as they are, in parts of about 32 bytes an entry: sealing them costs no time, which
// sorting a part would, on the thread every relay waits for.
class AnswerIndex {
public:
    static std::uint64_t Key(std::string_view uid, std::string_view requestId);

    // Answers what the key stood for before among the open entries, for Unput. Sequence numbers
    // start at 1.
    std::optional<std::int64_t> Put(std::uint64_t key, std::int64_t seq);
    void Unput(std::uint64_t key, std::optional<std::int64_t> before);

    // Calls `visit(seq)` with the key's entries, newest first, until it answers true.
    template <typename Visit>
    void Find(std::uint64_t key, Visit visit) const {
        if (const Entry* open = open_.Lookup(key); open && visit(open->second)) {
            return;
        }
        for (auto part = sealed_.rbegin(); part != sealed_.rend(); ++part) {
            if (const Entry* entry = part->Lookup(key); entry && visit(entry->second)) {
                return;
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
    // One entry a key, found by probing from the slot its key picks; a sequence number of 0
    // marks a free slot, and at least a quarter of the slots are free.
    class Part {
    public:
        const Entry* Lookup(std::uint64_t key) const;
        // Answers the key's entry, added with a sequence number of 0 if it had none.
        Entry& Add(std::uint64_t key);
        void Remove(std::uint64_t key);
        void Clear();
        std::size_t Size() const { return used_; }
        std::size_t Capacity() const { return slots_.size(); }
        void Reserve(std::size_t slots);

        std::int64_t lastSeq = 0;

    private:
        std::size_t Home(std::uint64_t key) const;

        std::vector<Entry> slots_;
        std::size_t used_ = 0;
    };

    std::deque<Part> sealed_;
    Part open_;
};

}  // namespace zumbra::server
