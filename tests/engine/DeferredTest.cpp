/*
 * Checks that destroys and scene loads asked for at some point take effect only when a frame is
 * stepped. The tests make objects or register scenes through the runtime's scene manager, place
 * their requests directly, from a hook or from listeners run by Delivery, and then compare the
 * state around Frames::Step. Where hook order matters, Recorder components write to a shared
 * journal, which is cleared once the set-up entries are in. Handles show whether an object still
 * lives: they test true until the destroy is carried out and false after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// A synchronous delivery in insertion order, the way the app's bus delivers.
struct Delivery {
    std::vector<std::function<void()>> listeners;
    void Raise() {
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            listeners[i]();
        }
    }
};

TEST(Deferred, DestroyInsideADeliveryLeavesTheTargetAliveAndCalledUntilTheEndOfTheFrame) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& victim = frames.runtime.Scenes().CreateObject("Victim");
    auto& recorder = victim.AddComponent<Recorder>(journal, "Victim");
    // With updates recorded, the steps below would add entries and break the exact journal
    // matches.
    recorder.recordUpdates = false;
    frames.Step();
    journal->clear();

    engine::Handle<engine::GameObject> handle = victim.GetHandle();
    Delivery delivery;
    // The first listener destroys the object that the second still calls, so the second shows that
    // the request alone ends nothing.
    delivery.listeners.emplace_back([&] { handle->Destroy(); });
    delivery.listeners.emplace_back([&] {
        ASSERT_TRUE(handle);
        recorder.Note("called");
    });
    delivery.Raise();

    EXPECT_THAT(*journal, ElementsAre("Victim.called"));
    EXPECT_TRUE(handle);
    EXPECT_EQ(frames.runtime.Scenes().Find("Victim"), &victim);
    frames.Step();
    EXPECT_FALSE(handle);
    EXPECT_THAT(*journal,
                ElementsAre("Victim.called", "Victim.BecameInactive", "Victim.Destroyed"));
}

TEST(Deferred, LastLoadAskedForInADeliveryWinsAtTheNextFrame) {
    Frames frames;
    std::vector<std::string> built;
    for (const char* name : {"Menu", "Game", "MainMenu"}) {
        frames.runtime.Scenes().Register(
            name, [&built, name](engine::Scene&) { built.emplace_back(name); });
    }
    frames.Step();
    Delivery delivery;
    delivery.listeners.emplace_back([&] { frames.runtime.Scenes().Load("Game"); });
    // Scenes are numbered from 0 in the order of registration, so 2 is MainMenu; the later request
    // for Menu replaces it.
    delivery.listeners.emplace_back([&] { frames.runtime.Scenes().Load(2); });
    delivery.listeners.emplace_back([&] { frames.runtime.Scenes().Load("Menu"); });
    delivery.Raise();
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(frames.runtime.Scenes().ActiveSceneName(), "");
    frames.Step();
    EXPECT_THAT(built, ElementsAre("Menu"));
    EXPECT_EQ(frames.runtime.Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(frames.runtime.Scenes().ActiveSceneIndex(), 0);
    // A request that was not used up by the first load would build Menu a second time here.
    frames.Step();
    EXPECT_THAT(built, ElementsAre("Menu"));
}

TEST(Deferred, UnknownSceneIsLoggedAndLeavesThePendingLoad) {
    Frames frames;
    frames.runtime.Scenes().Register("Menu", [](engine::Scene& s) { s.CreateObject("Board"); });
    frames.runtime.Scenes().Load("Menu");
    frames.runtime.Scenes().Load("Nowhere");
    // Just one scene is registered, so index 7 is out of range; like the unknown name, it must not
    // displace the pending Menu.
    frames.runtime.Scenes().Load(7);
    frames.Step();
    EXPECT_EQ(frames.runtime.Scenes().ActiveSceneName(), "Menu");
    EXPECT_TRUE(frames.runtime.Log().Contains("'Nowhere' is not registered"));
    EXPECT_TRUE(frames.runtime.Log().Contains("index 7 is not registered"));
}

TEST(Deferred, DestroysAskedForByDestroyHooksAreDoneInTheSameFrame) {
    struct Chain : engine::Component {
        engine::Handle<engine::GameObject> next;
        // Runs while First is being destroyed, so the request for Second arrives in the middle of
        // that work and the same step has to pick it up.
        void Destroyed() override {
            if (next) {
                next->Destroy();
            }
        }
    };
    Frames frames;
    auto& first = frames.runtime.Scenes().CreateObject("First");
    auto& second = frames.runtime.Scenes().CreateObject("Second");
    first.AddComponent<Chain>().next = second.GetHandle();
    engine::Handle<engine::GameObject> secondHandle = second.GetHandle();
    first.Destroy();
    frames.Step();
    EXPECT_FALSE(secondHandle);
}

TEST(Deferred, ChildrenGoWithTheirParentAndHandlesToThemExpire) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& parent = frames.runtime.Scenes().CreateObject("P");
    auto& child = parent.CreateChild("C");
    // The recorder sits on the child alone, so the entries expected at the end prove that
    // destroying the parent runs the child's hooks.
    child.AddComponent<Recorder>(journal, "C").recordUpdates = false;
    engine::Handle<engine::GameObject> childHandle = child.GetHandle();
    frames.Step();
    journal->clear();
    parent.Destroy();
    frames.Step();
    EXPECT_FALSE(childHandle);
    EXPECT_THAT(*journal, ElementsAre("C.BecameInactive", "C.Destroyed"));
}

}  // namespace
}  // namespace enginetest
