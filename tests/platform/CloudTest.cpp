/*
 * Checks how cloud data is addressed and read, and how the offline services report failure.
 * Snapshots and references can be read directly, and a sign-in faults at once, whereas
 * continuations and listeners hear their result when the test drains the MainThreadQueue. The
 * tests of those two look at the state before and after Drain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cloud/OfflineCloudServices.h"
#include "platform/cloud/RealtimeDatabase.h"

namespace platform::cloud {
namespace {

// A missing child is still a snapshot: it keeps its key, does not exist and has empty raw JSON.
// The input holds 0002 before 0001, so the order comes from the keys and not from the text.
TEST(DataSnapshot, ChildrenComeInKeyOrderWithTheirRawJson) {
    DataSnapshot inbox("uid", Json::parse(R"({"0002":{"type":"makeMove"},"0001":{"type":"x"}})"));
    const auto children = inbox.Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].Key(), "0001");
    EXPECT_EQ(inbox.Child("0002").GetRawJsonValue(), R"({"type":"makeMove"})");
    EXPECT_EQ(inbox.Child("0002/type").Value(), "makeMove");
    EXPECT_FALSE(inbox.Child("0003").Exists());
    EXPECT_EQ(inbox.Child("0003").GetRawJsonValue(), "");
    EXPECT_EQ(inbox.Child("0003").Key(), "0003");
}

TEST(DatabaseReference, ChildJoinsPathsAndDropsEmptySegments) {
    MainThreadQueue queue;
    OfflineCloudServices services(queue);
    // "/u1//" splits into one name and three empty segments, which leaves "messages/u1".
    const DatabaseReference inbox = services.RootReference().Child("messages").Child("/u1//");
    EXPECT_EQ(inbox.Path(), "messages/u1");
    EXPECT_EQ(inbox.Key(), "u1");
    EXPECT_EQ(inbox.Child("m/n").Path(), "messages/u1/m/n");
    EXPECT_EQ(services.RootReference().Key(), "");
}

TEST(RealtimeDatabase, PathsOfValidKeysOnly) {
    // The empty path is the root and valid. Empty segments are refused here, although Child drops
    // them when it joins.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},       {"messages/u1", true}, {"messages/u.1", false},
        {"a//b", false},  {"a/b#", false},       {"a/$b", false},
        {"a/[b]", false}, {"a/b\n", false},      {"/a", false},
    };
    for (const auto& [path, valid] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RealtimeDatabase::IsValidPath(path), valid);
    }
}

TEST(OfflineCloudServices, ReportsTheServicesUnavailableOnALaterDrain) {
    MainThreadQueue queue;
    for (const auto status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(std::string(DependencyStatusName(status)));
        OfflineCloudServices services(queue, status);
        std::optional<DependencyStatus> seen;
        services.CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [&](const Task<DependencyStatus>& t) { seen = t.Result(); });
        EXPECT_FALSE(seen.has_value());
        queue.Drain();
        EXPECT_EQ(seen, status);
    }
}

TEST(OfflineCloudServices, AuthCallsFaultWithAnAuthError) {
    MainThreadQueue queue;
    OfflineCloudServices services(queue);
    // The task has already faulted when it is returned, so no drain is needed. Asking for a second
    // app's auth gives null, which callers have to check for.
    const auto task = services.DefaultAuth()->SignInAnonymouslyAsync();
    ASSERT_TRUE(task.IsFaulted());
    const auto inner = task.Error()->FlattenedInner();
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].authError, AuthErrorCode::ApiNotAvailable);
    EXPECT_EQ(inner[0].message.find(':'), std::string::npos);
    EXPECT_FALSE(services.DefaultAuth()->CurrentUser().has_value());
    EXPECT_EQ(services.CreateAuth(AppOptions{"a", "k", "p", ""}, "Secondary"), nullptr);
}

TEST(OfflineCloudServices, ChildListenerHearsOneErrorLater) {
    MainThreadQueue queue;
    OfflineCloudServices services(queue);
    std::vector<ChildEvent> events;
    services.RootReference()
        .Child("messages/u1")
        .AddChildListener(ChildEventKind::Added, [&](const ChildEvent& e) { events.push_back(e); });
    EXPECT_TRUE(events.empty());
    queue.Drain();
    // A failed subscription is one event with an error and no snapshot, so a listener must test
    // the error before it reads the snapshot.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].error.has_value());
    EXPECT_FALSE(events[0].snapshot.has_value());
}

}  // namespace
}  // namespace platform::cloud
