/*
 * Checks a filter of request ids that may say yes to an id it never took, but must not say no to
 * one still within its keep time. The caller passes the time in, so the tests step it by hand.
 */
#include "server/RecentRequestIds.h"

#include <gtest/gtest.h>

#include <string>

namespace zumbra::server::testing {
namespace {

constexpr std::int64_t kKeepMs = 1'000;

TEST(RecentRequestIds, NeverForgetsAnIdWithinItsTimeAcrossGenerations) {
    RecentRequestIds ids(kKeepMs, 1 << 12);
    ids.Add("u1", "r1", 0);
    ids.Add("u1", "r2", 900);
    // r2, added at 900, must be held through 1899, the last value below 900 + 1000.
    for (std::int64_t now : {0, 500, 999, 1'000, 1'500, 1'899}) {
        SCOPED_TRACE(now);
        EXPECT_TRUE(ids.MayHold("u1", "r2", now));
        if (now < kKeepMs) {
            EXPECT_TRUE(ids.MayHold("u1", "r1", now));
        }
    }
}

TEST(RecentRequestIds, SaysNoForIdsNeverTakenAndForOnesPastTwoGenerations) {
    RecentRequestIds ids(kKeepMs, 1 << 16);
    EXPECT_FALSE(ids.MayHold("u1", "r1", 0));
    for (int i = 0; i < 200; ++i) {
        ids.Add("u1", "r" + std::to_string(i), 0);
    }
    // None of these 2000 pairs was added: half differ in the user, half in the id. Fewer than ten
    // may be false yeses.
    int maybes = 0;
    for (int i = 0; i < 1'000; ++i) {
        maybes += ids.MayHold("u2", "r" + std::to_string(i), 10) ? 1 : 0;
        maybes += ids.MayHold("u1", "s" + std::to_string(i), 10) ? 1 : 0;
    }
    EXPECT_LT(maybes, 10);
    // The answer is dropped; the call is there for the time it passes. r1 survives the step at
    // 1000 but not the second one at 2000.
    ids.MayHold("u1", "r1", kKeepMs);
    EXPECT_TRUE(ids.MayHold("u1", "r1", kKeepMs + 1));
    ids.MayHold("u1", "r1", 2 * kKeepMs);
    EXPECT_FALSE(ids.MayHold("u1", "r1", 2 * kKeepMs + 1));
}

}  // namespace
}  // namespace zumbra::server::testing
