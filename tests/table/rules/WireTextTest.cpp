/*
 * Pins down two text forms of card lists: moves as comma-separated card names and deals as
 * comma-separated deck numbers. Both must read back to the list they were written from, but moves
 * are read leniently and deals strictly.
 */
#include "table/rules/WireText.h"

#include <gtest/gtest.h>

#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using test::C;
using test::Coins;

TEST(MoveText, JoinsNamesHandCardFirstAndReadsBack) {
    const CardList move = {Coins(7), C(0, 8)};
    EXPECT_EQ(MoveText(move), "Card_1_7,Card_0_8");
    EXPECT_EQ(ReadMoveText(MoveText(move)), move);
    EXPECT_EQ(MoveText(CardList{C(3, 10)}), "Card_3_10");
}

TEST(MoveText, SkipsNamesThatAreNoCard) {
    EXPECT_EQ(ReadMoveText("Card_1_7,Joker,,Card_0_8,"), (CardList{Coins(7), C(0, 8)}));
    EXPECT_TRUE(ReadMoveText("").empty());
}

TEST(DealText, WritesDeckNumbersWithoutBlanks) {
    EXPECT_EQ(DealText(CardList{Card::At(0), Card::At(16), Card::At(39)}), "0,16,39");
    EXPECT_EQ(DealText(CardList{}), "");
}

TEST(DealText, ReadsAWholeDealOrNothing) {
    struct Case {
        const char* text;
        std::optional<CardList> cards;
    } cases[] = {
        {"0,16,39", CardList{Card::At(0), Card::At(16), Card::At(39)}},
        {"", CardList{}},
        {"7", CardList{Card::At(7)}},
        {"40", std::nullopt},
        {"-1", std::nullopt},
        {"3,3", std::nullopt},
        {"3,,4", std::nullopt},
        {"3,4,", std::nullopt},
        {" 3", std::nullopt},
        {"03", std::nullopt},
        {"3;4", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // One bad entry voids the whole deal: a number outside 0 to 39, a repeat, a blank, a leading
    // zero or an empty part. The result is then nullopt, which differs from a valid deal of no
    // cards.
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDealText(c.text), c.cards) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace zumbra::rules
