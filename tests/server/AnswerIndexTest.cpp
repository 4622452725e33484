#include "server/AnswerIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zumbra::server {
namespace {

std::vector<std::int64_t> Entries(const AnswerIndex& index, std::uint64_t key) {
    std::vector<std::int64_t> seqs;
    index.Find(key, [&](std::int64_t seq) {
        seqs.push_back(seq);
        return false;
    });
    return seqs;
}

TEST(AnswerIndex, KeysTellTheUserFromTheRequest) {
    EXPECT_NE(AnswerIndex::Key("ab", "c"), AnswerIndex::Key("a", "bc"));
    EXPECT_NE(AnswerIndex::Key("u", "r"), AnswerIndex::Key("r", "u"));
    EXPECT_EQ(AnswerIndex::Key("u", "r"), AnswerIndex::Key("u", "r"));
}

// An entry is found whether it is open or sealed, the newest first; an undone change leaves the
// open entries as they were; dropped parts are forgotten, the rest stays.
TEST(AnswerIndex, FindsEntriesNewestFirstAcrossSealedPartsAndForgetsDroppedOnes) {
    AnswerIndex index;
    const std::uint64_t again = AnswerIndex::Key("u", "again");
    index.Put(again, 1);
    for (std::int64_t seq = 2; seq <= 4; ++seq) {
        index.Put(AnswerIndex::Key("u", std::to_string(seq)), seq);
    }
    index.Seal(4);
    index.Seal(4);  // nothing open: no empty part
    index.Put(again, 5);
    for (std::int64_t seq = 6; seq <= 8; ++seq) {
        index.Put(AnswerIndex::Key("u", std::to_string(seq)), seq);
    }
    index.Seal(5);  // too few to seal yet
    EXPECT_EQ(Entries(index, again), (std::vector<std::int64_t>{5, 1}));

    const auto before = index.Put(again, 9);
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, 5);
    const std::uint64_t fresh = AnswerIndex::Key("v", "fresh");
    const auto none = index.Put(fresh, 10);
    EXPECT_FALSE(none);
    index.Unput(fresh, none);
    index.Unput(again, before);
    EXPECT_TRUE(Entries(index, fresh).empty());
    EXPECT_EQ(Entries(index, again), (std::vector<std::int64_t>{5, 1}));

    index.Seal(4);
    int visits = 0;
    index.Find(again, [&](std::int64_t) { return ++visits == 1; });
    EXPECT_EQ(visits, 1);

    index.DropBelow(5);
    EXPECT_EQ(Entries(index, again), (std::vector<std::int64_t>{5}));
    EXPECT_EQ(Entries(index, AnswerIndex::Key("u", "3")), std::vector<std::int64_t>{});
    EXPECT_EQ(Entries(index, AnswerIndex::Key("u", "8")), (std::vector<std::int64_t>{8}));
    index.DropBelow(100);
    EXPECT_TRUE(Entries(index, AnswerIndex::Key("u", "8")).empty());
}

// Enough entries for the open part to grow several times and for keys to crowd each other:
// each key is found while it stays, is gone once undone wherever it sat, and keeps its entries
// of older parts.
TEST(AnswerIndex, ManyEntriesStayFoundThroughGrowthUndoingAndSealing) {
    AnswerIndex index;
    std::map<std::uint64_t, std::vector<std::int64_t>> expected;
    std::int64_t seq = 0;
    auto key = [](int i) {
        return AnswerIndex::Key("u" + std::to_string(i % 97), std::to_string(i));
    };
    auto put = [&](int i) {
        const auto before = index.Put(key(i), ++seq);
        expected[key(i)].insert(expected[key(i)].begin(), seq);
        return before;
    };
    for (int i = 0; i < 3000; ++i) {
        EXPECT_FALSE(put(i));
    }
    index.Seal(3000);
    std::vector<std::optional<std::int64_t>> firsts;
    for (int i = 2000; i < 6000; ++i) {
        firsts.push_back(put(i));
        EXPECT_FALSE(firsts.back()) << "only open entries count";
    }
    // A change to open entries, undone as a rollback undoes it, leaves them as they were.
    std::vector<std::optional<std::int64_t>> seconds;
    for (int i = 4000; i < 5000; ++i) {
        seconds.push_back(put(i));
        ASSERT_TRUE(seconds.back());
        EXPECT_EQ(*seconds.back(), expected[key(i)][1]);
    }
    for (int i = 4999; i >= 4000; --i) {
        index.Unput(key(i), seconds[static_cast<std::size_t>(i - 4000)]);
        expected[key(i)].erase(expected[key(i)].begin());
    }
    for (int i = 5999; i >= 2000; i -= 2) {
        index.Unput(key(i), firsts[static_cast<std::size_t>(i - 2000)]);
        expected[key(i)].erase(expected[key(i)].begin());
    }
    for (const auto& [k, seqs] : expected) {
        EXPECT_EQ(Entries(index, k), seqs) << k;
    }
    index.Seal(1);
    for (int i : {1999, 2000, 2001, 4000, 5999}) {
        EXPECT_EQ(Entries(index, key(i)), expected[key(i)]) << i;
    }
}

}  // namespace
}  // namespace zumbra::server
