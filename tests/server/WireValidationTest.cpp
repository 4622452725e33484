#include "server/WireValidation.h"

#include <gtest/gtest.h>

#include <string>

namespace zumbra::server {
namespace {

TEST(IsValidId, AcceptsOnlyTheSafeAlphabetUpTo64) {
    EXPECT_TRUE(IsValidId("mAbc_09-z"));
    EXPECT_TRUE(IsValidId(std::string(64, 'a')));
    for (const char* bad : {"", "a/b", "a?b", "a#b", "a%2F", "a b", "\xC3\xA9"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsValidId(bad));
    }
    EXPECT_FALSE(IsValidId(std::string(65, 'a')));
}

TEST(IsValidDealText, AcceptsUpToFourDistinctDeckNumbers) {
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
    const std::pair<std::string, bool> cases[] = {
        {"c12,c3", true},
        {"Card (12)", true},
        {"a_b-c", true},
        {"", false},
        {"c1,,c2", false},
        {"c1;drop", false},
        {"c1\"", false},
        {std::string(33, 'x'), false},
        {"a,a,a,a,a,a,a,a,a,a,a,a", true},
        {"a,a,a,a,a,a,a,a,a,a,a,a,a", false},
    };
    for (const auto& [moves, valid] : cases) {
        SCOPED_TRACE(moves);
        EXPECT_EQ(IsValidMoveList(moves), valid);
    }
}

}  // namespace
}  // namespace zumbra::server
