/*
 * Checks how a task ends and when its continuations run. A TaskCompletionSource ends its task
 * once, on the main or a worker thread; continuations are not called in place but posted to the
 * MainThreadQueue, so the thread that drains it runs them. This also holds for a task that ended
 * before the continuation was added. Errors travel in the task as a tree that can be flattened.
 */
#include "platform/cloud/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"

namespace platform::cloud {
namespace {

TEST(Task, ContinuationOfAnEndedTaskWaitsForTheNextDrain) {
    MainThreadQueue queue;
    auto task = TaskCompletionSource<int>::FromResult(queue, 7);
    int seen = 0;
    task.ContinueWithOnMainThread([&](const Task<int>& t) { seen = t.Result(); });
    EXPECT_EQ(seen, 0);
    queue.Drain();
    EXPECT_EQ(seen, 7);
}

TEST(Task, ContinuationAddedDuringADrainRunsOnTheNextOne) {
    MainThreadQueue queue;
    TaskCompletionSource<void> source(queue);
    std::vector<std::string> order;
    queue.Post([&] {
        // The task ends and gets its continuation inside the running drain. The post goes into the
        // next batch, so "starter" is recorded first and stands alone until the second drain.
        source.TrySetResult();
        source.GetTask().ContinueWithOnMainThread(
            [&](const Task<void>&) { order.push_back("continuation"); });
        order.push_back("starter");
    });
    queue.Drain();
    EXPECT_EQ(order, std::vector<std::string>{"starter"});
    queue.Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"starter", "continuation"}));
}

TEST(Task, EndingOnAWorkerThreadPostsTheContinuationsInOrder) {
    MainThreadQueue queue;
    TaskCompletionSource<std::string> source(queue);
    std::vector<int> order;
    source.GetTask().ContinueWithOnMainThread(
        [&](const Task<std::string>&) { order.push_back(1); });
    source.GetTask().ContinueWithOnMainThread(
        [&](const Task<std::string>&) { order.push_back(2); });
    std::thread worker([&] { source.TrySetResult("done"); });
    // After the join the worker has ended the task, and the empty list shows that it did not run
    // the continuations itself.
    worker.join();
    EXPECT_TRUE(order.empty());
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(source.GetTask().Result(), "done");
}

TEST(Task, EndsOnceWhateverComesLater) {
    MainThreadQueue queue;
    TaskCompletionSource<int> source(queue);
    EXPECT_TRUE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetError(TaskError{"E", "m", std::nullopt, {}}));
    const Task<int> task = source.GetTask();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(task.Error().has_value());
    // A cancelled task has neither error nor result, so Status has to be asked before Result.
    EXPECT_THROW((void)task.Result(), std::logic_error);
}

TEST(Task, FaultCarriesNestedErrorsFlattenedInOrder) {
    MainThreadQueue queue;
    TaskError inner{
        "AuthException", "The email address is badly formatted.", AuthErrorCode::InvalidEmail, {}};
    // The tree is group(group(inner), second). Flattening goes depth first and leaves out the
    // groups, which gives two errors from four nodes.
    TaskError nested = TaskError::Group(TaskError::Group(inner));
    nested.inner.push_back(TaskError{"IOException", "second", std::nullopt, {}});
    auto task = TaskCompletionSource<void>::FromError(queue, nested);

    ASSERT_TRUE(task.IsFaulted());
    const auto flat = task.Error()->FlattenedInner();
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0].ToString(), "AuthException: The email address is badly formatted.");
    EXPECT_EQ(flat[0].authError, AuthErrorCode::InvalidEmail);
    EXPECT_EQ(AuthErrorCodeName(*flat[0].authError), "InvalidEmail");
    EXPECT_EQ(flat[1].message, "second");
}

TEST(Task, PendingTaskDroppedUnendedLeavesNothingBehind) {
    // Run under the leak checker: a continuation must not keep its own task alive.
    MainThreadQueue queue;
    {
        TaskCompletionSource<int> source(queue);
        source.GetTask().ContinueWithOnMainThread([](const Task<int>&) {});
    }
    // The task never ended, so its continuation was not posted.
    EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
}  // namespace platform::cloud
