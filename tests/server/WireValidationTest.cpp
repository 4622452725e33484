/*
 * Pins down which strings the validators accept as ids, dealt cards and move lists. Each test sets
 * accepted forms beside near misses, and the loops name the failing input through SCOPED_TRACE.
 * The upper limits are tried from both sides, so a bound that moves by one breaks a test.
 */
#include "server/WireValidation.h"

#include <gtest/gtest.h>

#include <string>

namespace zumbra::server {
namespace {

TEST(IsValidId, AcceptsOnlyTheSafeAlphabetUpTo64) {
    EXPECT_TRUE(IsValidId("mAbc_09-z"));
    EXPECT_TRUE(IsValidId(std::string(64, 'a')));
    // The last entry is é as two UTF-8 bytes: letters outside ASCII are refused too.
    for (const char* bad : {"", "a/b", "a?b", "a#b", "a%2F", "a b", "\xC3\xA9"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsValidId(bad));
    }
    EXPECT_FALSE(IsValidId(std::string(65, 'a')));
}

TEST(IsValidDealText, AcceptsUpToFourDistinctDeckNumbers) {
    // Numbers run from 0 to 39 in one spelling only: "40" is past the deck and "01" has a leading
    // zero. The empty text is a valid deal.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"0,39,7,12", true},
        {"5", true},
        {"40", false},
        {"-1", false},
        {"1,1", false},
        {"1,2,3,4,5", false},
        {"1, 2", false},
        {"01", false},
        {"1,", false},
        {",1", false},
        {"a", false},
        {"999999999999999999999", false},
    };
    for (const auto& [deal, valid] : cases) {
        SCOPED_TRACE(deal);
        EXPECT_EQ(IsValidDealText(deal), valid);
    }
}

TEST(IsValidDeal, RefusesACardInTwoPlaces) {
    EXPECT_TRUE(IsValidDeal("1,2,3", "4,5,6,7", "8,9,10"));
    EXPECT_TRUE(IsValidDeal("1,2,3", "", "8,9,10"));
    EXPECT_FALSE(IsValidDeal("1,2,3", "3,5,6,7", "8,9,10"));
}

TEST(IsValidMoveList, AcceptsOneToTwelveCardNames) {
    const std::string twelve =
        "Card_0_1,Card_0_2,Card_0_3,Card_0_4,Card_0_5,Card_0_6,Card_0_7,Card_0_8,Card_0_9,"
        "Card_0_10,Card_1_1,Card_1_2";
    // Names run from Card_0_1 to Card_3_10, so Card_4_1 and Card_0_11 just miss; a thirteenth name
    // exceeds the limit.
    const std::pair<std::string, bool> cases[] = {
        {"Card_1_2,Card_0_3", true},   {"Card_3_10", true},   {twelve, true},
        {twelve + ",Card_1_3", false}, {"", false},           {"c12,c3", false},
        {"Card (12)", false},          {"Card_4_1", false},   {"Card_0_11", false},
        {"Card_0_01", false},          {"Card_1_2,", false},  {"Card_1_2,,Card_0_3", false},
        {"Card_1_2;drop", false},      {"Card_1_2\"", false}, {"Card_1_2 ", false},
    };
    for (const auto& [moves, valid] : cases) {
        SCOPED_TRACE(moves);
        EXPECT_EQ(IsValidMoveList(moves), valid);
    }
}

}  // namespace
}  // namespace zumbra::server
