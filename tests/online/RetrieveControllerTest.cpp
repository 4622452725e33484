/*
 * Drives one RetrieveController in a headless runtime whose cloud database is a fake, and checks
 * which game events come out of the messages put in. A test first raises a listen event for a
 * user, which makes the controller empty that inbox and hook its listeners, and then delivers
 * messages. A delivery changes the fake tree, reports the new child and steps some frames, after
 * which the recorder and the table hold the raised events. The fake's list of removed paths shows
 * what was deleted and in which order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "foundation/bus/EventManager.h"
#include "online/RetrieveController.h"
#include "platform/MemoryPreferencesStore.h"
#include "tests/online/FakeServices.h"
#include "tests/support/online/OnlineDevice.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::Controllers::FirebaseControllers::RetrieveController;
using platform::Json;
using platform::cloud::ChildEventKind;

class Inbox : public ::testing::Test {
protected:
    Inbox() {
        engine::Runtime& runtime = headless.Runtime();
        preferences = &runtime.Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        preferences->SetString("PlayerId", "uMe");
        // Set hands back the interface type. The downcast holds because the object just installed
        // is a FakeCloudServices, and it gives the tests access to the fake database.
        services = static_cast<FakeCloudServices*>(&runtime.Set<platform::cloud::CloudServices>(
            std::make_unique<FakeCloudServices>(runtime.MainQueue())));
        engine::GameObject& object = runtime.Scenes().CreateObject("Online");
        object.KeepAcrossLoads();
        recorder = &object.AddComponent<Recorder>();
        // Set before the first step below, so that each test decides which user is listened to.
        recorder->signInOnStart = false;
        engine::GameObject& tableObject = runtime.Scenes().CreateObject("Table");
        tableObject.KeepAcrossLoads();
        table = &tableObject.AddComponent<TestTable>();
        inbox = &object.AddComponent<RetrieveController>();
        headless.Step();
    }

    FakeDatabase& Db() { return *services->database; }
    // In these three frames the first delete is answered and, if it succeeded, the listeners are
    // hooked.
    void Listen(const std::string& user) {
        Raise(StartListeningEvent(user));
        headless.Step(3);
    }
    void Raise(const Marrowgate::EventManagement::GameEvent& event) {
        headless.Runtime().Get<Marrowgate::EventManagement::EventManager>().Raise(event);
    }
    // A message that the server wrote into the user's inbox, reported as added.
    void Deliver(const std::string& user, const std::string& id, Json message) {
        // The tree is written before the report, so the message is already in place when the
        // controller handles the new child.
        Db().tree["messages"][user][id] = std::move(message);
        Db().Report("messages/" + user, ChildEventKind::Added, id);
        headless.Step(3);
    }
    static Json Message(const std::string& type, Json data = Json::object()) {
        return Json{{"type", type}, {"messageData", std::move(data)}};
    }

    // Owns the runtime and through it the services and components; the pointers below only borrow
    // them.
    backends::headless::HeadlessRuntime headless;
    platform::PreferencesStore* preferences = nullptr;
    FakeCloudServices* services = nullptr;
    Recorder* recorder = nullptr;
    TestTable* table = nullptr;
    RetrieveController* inbox = nullptr;
};

TEST_F(Inbox, ListeningClearsTheInboxFirstThenEachMessageIsActedOnOnceAndDeleted) {
    Listen("uMe");
    ASSERT_FALSE(Db().removed.empty());
    EXPECT_EQ(Db().removed.front(), "messages/uMe");
    EXPECT_TRUE(inbox->IsInitialized());
    EXPECT_EQ(Db().ListenersOn("messages/uMe"), 4u);

    // The move list reaches the table unchanged, and the delete names this one message, not the
    // whole inbox.
    Deliver("uMe", "0001", Message("makeMove", {{"moveList", "Card_1_1,Card_2_4"}}));
    EXPECT_EQ(table->moves, std::vector<std::string>{"Card_1_1,Card_2_4"});
    EXPECT_EQ(Db().removed.back(), "messages/uMe/0001");
    // The same identifier reported again is only deleted again.
    Db().Report("messages/uMe", ChildEventKind::Added, "0001");
    headless.Step(3);
    EXPECT_EQ(table->moves.size(), 1u);
    EXPECT_EQ(Db().removed.back(), "messages/uMe/0001");
    EXPECT_TRUE(headless.LogContains("1. Already received #0001"));
}

TEST_F(Inbox, TheWindowKeepsTheLastNineIdentifiers) {
    Listen("uMe");
    // Ten messages, m0 to m9, pass through a window of nine, so m9 pushes out m0. A second m0 then
    // counts as new and raises the eleventh offer.
    for (int i = 0; i < 10; ++i) {
        Deliver("uMe", "m" + std::to_string(i), Message("rematchOffer"));
    }
    EXPECT_EQ(recorder->rematchOffers, 10);
    EXPECT_EQ(inbox->RetrievedIdData().Ids().size(), 9u);
    EXPECT_FALSE(inbox->RetrievedIdData().Contains("m0"));
    Deliver("uMe", "m0", Message("rematchOffer"));
    EXPECT_EQ(recorder->rematchOffers, 11);
}

TEST_F(Inbox, EachTypeBecomesItsEventAndEverythingElseRaisesNothing) {
    // The unknown type is only logged with debugging on, which a release build starts without.
    inbox->isDebugOn = true;
    Listen("uMe");
    // The opponent is the listed player who is not the local user: uOpp stands second in a1, uOpp2
    // first in a2.
    Deliver("uMe", "a1",
            Message("startMatch", {{"masterPlayer", "uOpp"}, {"players", {"uMe", "uOpp"}}}));
    Deliver("uMe", "a2",
            Message("startMatch", {{"masterPlayer", "uMe"}, {"players", {"uOpp2", "uMe"}}}));
    // Neither this message nor the next raises a start: a3 lists nobody but the local user, and
    // the master in a4 contains a slash. So two starts come from four messages.
    Deliver("uMe", "a3", Message("startMatch", {{"masterPlayer", "uMe"}, {"players", {"uMe"}}}));
    Deliver("uMe", "a4",
            Message("startMatch", {{"masterPlayer", "u/x"}, {"players", {"uMe", "uO"}}}));
    ASSERT_EQ(recorder->matchStarts.size(), 2u);
    EXPECT_EQ(recorder->matchStarts[0].OpponentId, "uOpp");
    EXPECT_EQ(recorder->matchStarts[0].MasterId, "uOpp");
    EXPECT_EQ(recorder->matchStarts[1].OpponentId, "uOpp2");

    Deliver(
        "uMe", "b1",
        Message("setGameCards",
                {{"playAreaCardsList", "T"}, {"playerCardsList", "A"}, {"enemyCardsList", "B"}}));
    ASSERT_EQ(table->deals.size(), 1u);
    EXPECT_EQ(table->deals[0].DeckCards, "T");
    EXPECT_EQ(table->deals[0].OpponentCards, "B");
    EXPECT_EQ(table->deals[0].PlayerCards, "A");

    // Blanks around the type are trimmed before it is compared, but case counts: c1 is a move,
    // while c2 is an unknown type.
    Deliver("uMe", "c1", Message("  makeMove\t", {{"moveList", "Card_3_3"}}));
    Deliver("uMe", "c2", Message("MakeMove", {{"moveList", "Card_3_4"}}));
    EXPECT_EQ(table->moves, std::vector<std::string>{"Card_3_3"});
    EXPECT_TRUE(headless.LogContains("Unknown type: MakeMove"));

    Deliver("uMe", "d1", Message("matchTimeout"));
    EXPECT_EQ(recorder->timeouts, 1);
    // Without a type, of the wrong shape, or with a payload member of the wrong type.
    Deliver("uMe", "e1", Json{{"messageData", Json::object()}});
    Deliver("uMe", "e2", Json::array());
    Deliver("uMe", "e3", Message("makeMove", {{"moveList", 7}}));
    Deliver("uMe", "e4", Message("setGameCards", "text"));
    EXPECT_EQ(table->moves.size(), 1u);
    EXPECT_EQ(table->deals.size(), 1u);
    // A message that raised nothing is still deleted, here e4 with text where an object belongs.
    EXPECT_EQ(Db().removed.back(), "messages/uMe/e4");
    // A key that is no plain identifier never reaches a path.
    const std::size_t removes = Db().removed.size();
    // Joined to the inbox this key would give messages/uMe/../x, so no delete goes out and the
    // count stays the same.
    Db().Report("messages/uMe", ChildEventKind::Added, "../x");
    headless.Step(3);
    EXPECT_EQ(Db().removed.size(), removes);
}

TEST_F(Inbox, TheInboxFollowsTheUserAndTheOldOneIsHeardNoMore) {
    Listen("uOld");
    Listen("uNew");
    EXPECT_EQ(inbox->ListeningUserId(), "uNew");
    EXPECT_EQ(Db().ListenersOn("messages/uOld"), 0u);
    EXPECT_EQ(Db().ListenersOn("messages/uNew"), 4u);
    // uOld appears twice: it is cleared when listening starts and again when the controller leaves
    // it, before uNew is cleared.
    EXPECT_EQ(Db().removed,
              (std::vector<std::string>{"messages/uOld", "messages/uOld", "messages/uNew"}));
    Raise(RestartListeningEvent("uThird"));
    headless.Step(3);
    EXPECT_EQ(Db().ListenersOn("messages/uNew"), 0u);
    EXPECT_TRUE(headless.LogContains("Restart Listening: uThird"));
    EXPECT_TRUE(headless.LogContains("Started listening: uThird"));
}

TEST_F(Inbox, AFailedFirstDeleteLeavesTheInboxUnhooked) {
    // Must be set before listening, because the listeners are hooked only after the first delete
    // has succeeded.
    Db().failRemoves = true;
    Listen("uMe");
    EXPECT_FALSE(inbox->IsInitialized());
    EXPECT_EQ(Db().ListenersOn("messages/uMe"), 0u);
    EXPECT_TRUE(headless.LogContains("Error: Permission denied"));
}

}  // namespace
