#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each drain runs exactly what was posted before it, in order, also when a callback posts again
// and the drains take turns with the same buffers.
TEST(MainThreadQueue, EachDrainRunsWhatCameBeforeItAndRepostsWaitForTheNext) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    std::function<void(int)> post = [&](int round) {
        queue.Post([&, round] {
            ran.push_back("a" + std::to_string(round));
            if (round < 3) {
                post(round + 1);
            }
        });
    };
    post(0);
    queue.Post([&] { ran.push_back("b0"); });
    for (int round = 0; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t before = ran.size();
        EXPECT_EQ(queue.Drain(), round == 0 ? 2u : 1u);
        EXPECT_EQ(ran[before], "a" + std::to_string(round));
        EXPECT_EQ(queue.Empty(), round == 3);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "b0", "a1", "a2", "a3"}));
    EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
}  // namespace platform
