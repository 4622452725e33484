/*
 * Checks reads, removals and child listeners of the realtime database on the inbox of an anonymous
 * user. Messages are put in at the server with Write(), while the device reads or listens on the
 * path "messages/" plus the user id. Handlers made by Heard note what arrives, and HeardCount()
 * pumps the device until enough has been noted. Listeners are told of refusals and cancelled
 * streams through the same handler, as error events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/backends/cloud/CloudTestKit.h"
#include "tests/support/server/InProcessServer.h"

namespace backends::cloud::testing {
namespace {

using platform::cloud::ChildEvent;
using platform::cloud::ChildEventKind;
using platform::cloud::DependencyStatus;

// What one handler heard: the child keys, or "error: <message>".
struct Heard {
    std::vector<std::string> items;
    // The returned handler keeps a pointer to this object, so the Heard must stay at its address
    // for as long as events can arrive.
    platform::cloud::RealtimeDatabase::ChildHandler Handler() {
        return [this](const ChildEvent& event) {
            // Looks at the error first, since the snapshot is read only for events without one.
            if (event.error) {
                items.push_back("error: " + event.error->message);
            } else {
                items.push_back(event.snapshot->Key());
            }
        };
    }
};

class CloudDatabaseTest : public ::testing::Test {
protected:
    CloudDatabaseTest() : device_(server_.Port()) {}

    // The order matters: account calls fault before the check, and the inbox path needs the id
    // that the sign-in yields.
    void SetUp() override {
        ASSERT_EQ(device_.Check(), DependencyStatus::Available);
        auto signIn = device_.Auth().SignInAnonymouslyAsync();
        ASSERT_TRUE(device_.Await(signIn));
        uid_ = signIn.Result().userId;
        inbox_ = "messages/" + uid_;
    }

    // Uses the type as the move list too, so one word identifies a message. Write("dropped") is
    // read back as type "dropped" with messageData {"moveList": "dropped"}.
    void Write(const std::string& type) {
        server_.WriteInbox(uid_, type, nlohmann::ordered_json{{"moveList", type}});
    }

    // Returns as soon as the count is reached, or false after the time limit. More items than
    // asked for also satisfy it, so tests that need an exact number compare the list afterwards.
    bool HeardCount(const Heard& heard, std::size_t count) {
        return device_.Pump([&] { return heard.items.size() >= count; });
    }

    testsupport::InProcessServer server_;
    Device device_;
    std::string uid_;
    std::string inbox_;
};

TEST_F(CloudDatabaseTest, AddedReplaysExistingChildrenInKeyOrderThenLiveOnesOnce) {
    Write("first");
    Write("second");
    Heard added;
    std::vector<std::string> types;
    // Wraps the handler of Heard to note the message type next to the key, because keys alone do
    // not tell which message was heard.
    device_.Database().AddChildListener(
        inbox_, ChildEventKind::Added, [&](const ChildEvent& event) {
            added.Handler()(event);
            types.push_back(event.snapshot->Child("type").Value().get<std::string>());
        });
    ASSERT_TRUE(HeardCount(added, 2));
    // Written after the first two were heard, so this one has to arrive over the open listener and
    // not by replay.
    Write("third");
    ASSERT_TRUE(HeardCount(added, 3));

    EXPECT_EQ(types, (std::vector<std::string>{"first", "second", "third"}));
    // Strictly less also rules out the same key twice in a row. Keys compare as strings and grow
    // in the order of writing.
    EXPECT_LT(added.items[0], added.items[1]);
    EXPECT_LT(added.items[1], added.items[2]);
}

TEST_F(CloudDatabaseTest, ValueReadsTheNodeAndRemovalIsReported) {
    Write("kept");
    Write("dropped");
    Heard added;
    Heard removed;
    device_.Database().AddChildListener(inbox_, ChildEventKind::Added, added.Handler());
    device_.Database().AddChildListener(inbox_, ChildEventKind::Removed, removed.Handler());
    ASSERT_TRUE(HeardCount(added, 2));

    auto node = device_.Database().GetValueAsync(inbox_);
    ASSERT_TRUE(device_.Await(node));
    ASSERT_TRUE(node.IsCompletedSuccessfully());
    EXPECT_EQ(node.Result().Key(), uid_);
    EXPECT_EQ(node.Result().ChildrenCount(), 2U);
    // Index 1 is the second message written, "dropped", since existing children are replayed in
    // key order.
    const auto child = node.Result().Child(added.items[1]);
    // Compares parsed values, so spacing in the raw text plays no part.
    EXPECT_EQ(platform::ParseJson(child.GetRawJsonValue()),
              platform::Json({{"type", "dropped"}, {"messageData", {{"moveList", "dropped"}}}}));

    auto removal = device_.Database().RemoveValueAsync(inbox_ + "/" + added.items[1]);
    ASSERT_TRUE(device_.Await(removal));
    EXPECT_TRUE(removal.IsCompletedSuccessfully());
    ASSERT_TRUE(HeardCount(removed, 1));
    // The Removed handler hears the one deleted key and nothing about the message that stays.
    EXPECT_EQ(removed.items, std::vector<std::string>{added.items[1]});

    auto after = device_.Database().GetValueAsync(inbox_);
    ASSERT_TRUE(device_.Await(after));
    EXPECT_EQ(after.Result().ChildrenCount(), 1U);
    EXPECT_FALSE(after.Result().HasChild(added.items[1]));
}

TEST_F(CloudDatabaseTest, LaterHandlerOnTheSamePathHearsTheKnownChildrenAndRemovedOnesNoMore) {
    Write("one");
    Heard early;
    const auto earlyId =
        device_.Database().AddChildListener(inbox_, ChildEventKind::Added, early.Handler());
    ASSERT_TRUE(HeardCount(early, 1));
    // Joins a path that already has a listener and whose child has been delivered; it still has to
    // be told of that child.
    Heard late;
    device_.Database().AddChildListener(inbox_, ChildEventKind::Added, late.Handler());
    ASSERT_TRUE(HeardCount(late, 1));

    device_.Database().RemoveChildListener(earlyId);
    Write("two");
    // Once the late handler has heard "two", the event has gone round the path. The early handler
    // still holding one item then shows that its removal took effect.
    ASSERT_TRUE(HeardCount(late, 2));
    EXPECT_EQ(early.items.size(), 1U);
    EXPECT_EQ(late.items[0], early.items[0]);
}

TEST_F(CloudDatabaseTest, StreamComesBackAfterAServerRestartWithoutRepeatingChildren) {
    Write("before");
    Heard added;
    device_.Database().AddChildListener(inbox_, ChildEventKind::Added, added.Handler());
    ASSERT_TRUE(HeardCount(added, 1));

    // The device keeps the port it was built with, so the server has to come back on the same one.
    // "after" is written before the device is pumped again, so the reopened stream has to catch up
    // on it.
    server_.Restart();
    Write("after");
    ASSERT_TRUE(HeardCount(added, 2));
    Write("later");
    ASSERT_TRUE(HeardCount(added, 3));
    // Without repeats the three entries are "before", "after" and "later".
    EXPECT_EQ(added.items.size(), 3U);
    EXPECT_LT(added.items[1], added.items[2]);
}

TEST_F(CloudDatabaseTest, CancelReachesEveryHandlerOfThePathAsAnError) {
    Heard added;
    Heard changed;
    device_.Database().AddChildListener(inbox_, ChildEventKind::Added, added.Handler());
    device_.Database().AddChildListener(inbox_, ChildEventKind::Changed, changed.Handler());
    Write("seen");
    ASSERT_TRUE(HeardCount(added, 1));

    // Signing an anonymous account out retires it, which cancels its streams.
    device_.Auth().SignOut();
    // The second item is the error, following the child "seen". The Changed handler has heard
    // nothing so far, so for it the error is the first item.
    ASSERT_TRUE(HeardCount(added, 2));
    ASSERT_TRUE(HeardCount(changed, 1));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the prefix.
    EXPECT_EQ(added.items[1].rfind("error: ", 0), 0U);
    EXPECT_EQ(changed.items, std::vector<std::string>{added.items[1]});
}

TEST_F(CloudDatabaseTest, IdTokenLapsedAtTheServiceIsRenewedForReadsAndStreams) {
    Write("waiting");
    // Moves the server on by 7200 seconds. The test does not tell the device, so the read below
    // starts with a token that the service no longer accepts.
    server_.AdvanceSeconds(2 * 3600);

    auto node = device_.Database().GetValueAsync(inbox_);
    ASSERT_TRUE(device_.Await(node));
    ASSERT_TRUE(node.IsCompletedSuccessfully());
    EXPECT_EQ(node.Result().ChildrenCount(), 1U);

    // The read above brought a fresh token, so time has to move on again for the listener to meet
    // a lapsed one as well.
    server_.AdvanceSeconds(2 * 3600);
    Heard added;
    device_.Database().AddChildListener(inbox_, ChildEventKind::Added, added.Handler());
    ASSERT_TRUE(HeardCount(added, 1));
    EXPECT_EQ(added.items[0].rfind("error", 0), std::string::npos);
}

TEST_F(CloudDatabaseTest, BadPathsAndOtherInboxesAreRefused) {
    // Two different refusals: a path with a character that is not allowed in it, and a well-formed
    // path to another user's inbox.
    auto badRead = device_.Database().GetValueAsync("messages/a.b");
    auto otherRead = device_.Database().GetValueAsync("messages/someoneElse");
    ASSERT_TRUE(device_.Await(badRead));
    ASSERT_TRUE(device_.Await(otherRead));
    EXPECT_TRUE(badRead.IsFaulted());
    EXPECT_TRUE(otherRead.IsFaulted());

    Heard bad;
    Heard other;
    device_.Database().AddChildListener("messages/a#b", ChildEventKind::Added, bad.Handler());
    device_.Database().AddChildListener("messages/someoneElse", ChildEventKind::Added,
                                        other.Handler());
    ASSERT_TRUE(HeardCount(bad, 1));
    ASSERT_TRUE(HeardCount(other, 1));
    EXPECT_EQ(bad.items[0].rfind("error: ", 0), 0U);
    // The wording is fixed for the foreign inbox, while for the malformed path just the error
    // prefix is.
    EXPECT_EQ(other.items, std::vector<std::string>{"error: Permission denied"});
}

}  // namespace
}  // namespace backends::cloud::testing
