/*
 * Checks the scene and object hierarchy, and the runtime services around it: lookup, build order,
 * reparenting, the registry, the clock and random numbers. Scene tests register a builder
 * function, ask for the scene by name and step once, after which the built objects can be searched
 * or their recorded hooks compared. The clock and random tests use those types directly, without a
 * runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Every test here starts with the same loaded scene: a panel with a child, a root object of the
// same name as that child, and one inactive object.
class Finding : public ::testing::Test {
protected:
    Finding() {
        frames.runtime.Scenes().Register("Menu", [](engine::Scene& scene) {
            auto& panel = scene.CreateObject("Panel", "Screen");
            panel.CreateChild("Title", "Label");
            auto& hidden = scene.CreateObject("Hidden", "Label");
            hidden.SetActive(false);
            scene.CreateObject("Title", "Label");
        });
        frames.runtime.Scenes().Load("Menu");
        // The step lets the requested load take effect before the test body looks anything up.
        frames.Step();
    }
    engine::SceneManager& Scenes() { return frames.runtime.Scenes(); }
    Frames frames;
};

TEST_F(Finding, ByNameTakesTheFirstActiveObjectInHierarchyOrder) {
    engine::GameObject* title = Scenes().Find("Title");
    ASSERT_NE(title, nullptr);
    // Two active objects share this name. The panel was created before the other root object, so
    // its child comes first.
    EXPECT_EQ(title->Parent(), Scenes().Find("Panel"));
    EXPECT_EQ(Scenes().Find("Hidden"), nullptr);
    // Turning the panel off hides its child from the search as well, which leaves the root object
    // as the first match.
    Scenes().Find("Panel")->SetActive(false);
    ASSERT_NE(Scenes().Find("Title"), nullptr);
    EXPECT_EQ(Scenes().Find("Title")->Parent(), nullptr);
}

TEST_F(Finding, ByTagSeesActiveObjectsOnlyIncludingKeptOnes) {
    auto& kept = Scenes().CreateObject("MainMenu_PersistantObject", "MainMenu_PersistantObject");
    kept.KeepAcrossLoads();
    // Loading the same scene again rebuilds its objects, while the kept one must survive with its
    // address unchanged.
    frames.runtime.Scenes().Load("Menu");
    frames.Step();
    EXPECT_EQ(Scenes().FindWithTag("MainMenu_PersistantObject"), &kept);
    std::vector<std::string> labels;
    for (auto* object : Scenes().FindAllWithTag("Label")) {
        labels.push_back(object->Name());
    }
    // One match is the panel's child and the other the root object. The inactive label is left
    // out, and objects left over from the first load would have made the list longer.
    EXPECT_THAT(labels, ElementsAre("Title", "Title"));
    EXPECT_TRUE(kept.Kept());
}

TEST_F(Finding, ChildByNameOrPathIncludesInactiveChildren) {
    auto& panel = *Scenes().Find("Panel");
    auto& button = panel.CreateChild("Button");
    button.CreateChild("Text");
    // Unlike the scene-wide search, a search from a parent must still reach this button and the
    // text below it.
    button.SetActive(false);
    EXPECT_EQ(panel.FindChild("Button"), &button);
    ASSERT_NE(panel.FindChild("Button/Text"), nullptr);
    EXPECT_EQ(panel.FindChild("Button/Text")->Parent(), &button);
    EXPECT_EQ(panel.FindChild("Nothing/Text"), nullptr);
    EXPECT_EQ(panel.Child(0)->Name(), "Title");
    EXPECT_EQ(panel.Child(9), nullptr);
}

TEST_F(Finding, SiblingIndexMovesAnObjectAmongItsSiblings) {
    auto& panel = *Scenes().Find("Panel");
    auto& second = panel.CreateChild("Second");
    auto& third = panel.CreateChild("Third");
    // The children go from Title, Second, Third to Third, Title, Second, so Second ends up at
    // index 2.
    third.SetSiblingIndex(0);
    EXPECT_EQ(panel.Child(0), &third);
    EXPECT_EQ(second.SiblingIndex(), 2U);
    // An index past the end is brought down to the last place, which is 2 among three children.
    third.SetSiblingIndex(99);
    EXPECT_EQ(third.SiblingIndex(), 2U);
}

TEST(Scenes, ComponentsOfABuiltSceneAllWakeBeforeAnyBecomesActive) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().Register("Game", [journal](engine::Scene& scene) {
        auto& table = scene.CreateObject("Table");
        table.AddComponent<Recorder>(journal, "Table").recordUpdates = false;
        table.CreateChild("Card").AddComponent<Recorder>(journal, "Card").recordUpdates = false;
        // Runs inside the builder: hooks are held back until the whole scene is built, so a
        // component can rely on its neighbours existing when it wakes.
        EXPECT_TRUE(journal->empty());
    });
    frames.runtime.Scenes().Load("Game");
    frames.Step();
    // Each phase covers the parent and the child before the next phase begins, with the parent
    // first.
    EXPECT_THAT(*journal,
                ElementsAre("Table.Wake", "Card.Wake", "Table.BecameActive", "Card.BecameActive",
                            "Table.Start", "Card.Start", "Table.Focus", "Card.Focus"));
}

TEST(Scenes, ObjectsSwitchedOffAndOnDuringTheBuildStillWakeWithTheScene) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().Register("Game", [journal](engine::Scene& scene) {
        auto& panel = scene.CreateObject("Panel");
        panel.AddComponent<Recorder>(journal, "Panel").recordUpdates = false;
        auto& table = scene.CreateObject("Table");
        table.AddComponent<Recorder>(journal, "Table").recordUpdates = false;
        // Switching off and on again during the build must neither wake the panel early nor leave
        // it out when the scene wakes.
        panel.SetActive(false);
        panel.SetActive(true);
        // Left off at the end of the build, so the table gets no hooks at all, not even its
        // wake-up.
        table.SetActive(false);
        EXPECT_TRUE(journal->empty());
    });
    frames.runtime.Scenes().Load("Game");
    frames.Step();
    EXPECT_THAT(*journal,
                ElementsAre("Panel.Wake", "Panel.BecameActive", "Panel.Start", "Panel.Focus"));
}

TEST(Scenes, ReparentingKeepsTheWorldPositionAndFollowsTheNewParentsActivity) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& off = frames.runtime.Scenes().CreateObject("Off");
    off.Transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    off.SetActive(false);
    auto& card = frames.runtime.Scenes().CreateObject("Card");
    card.Transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    card.AddComponent<Recorder>(journal, "Card").recordUpdates = false;
    card.SetParent(&off);
    // The new parent sits at x = 5 without rotation or scale, so staying at world x = 1 needs a
    // local x of 1 - 5 = -4.
    EXPECT_FLOAT_EQ(card.Transform().LocalPosition().x, -4.0f);
    EXPECT_FLOAT_EQ(card.Transform().Position().x, 1.0f);
    EXPECT_THAT(*journal, ElementsAre("Card.Wake", "Card.BecameActive", "Card.BecameInactive"));
    // The card is already a child of this object, so the call would close a loop in the hierarchy;
    // it must be reported in the log.
    off.SetParent(&card);
    EXPECT_TRUE(frames.runtime.Log().Contains("own descendant"));
}

TEST(Runtime, RegistryMakesOnFirstUseAndInstallsReplacements) {
    struct Counter {
        int value = 0;
    };
    struct Service {
        // The registry can build a service from the runtime as well as one without constructor
        // arguments, such as the counter above.
        explicit Service(engine::Runtime& runtime) : owner(&runtime) {}
        // The replacement is held through a pointer to this base, so destroying it needs a virtual
        // destructor.
        virtual ~Service() = default;
        engine::Runtime* owner;
    };
    struct Replacement : Service {
        using Service::Service;
    };
    engine::Runtime runtime(1);
    EXPECT_EQ(runtime.Find<Counter>(), nullptr);
    runtime.Get<Counter>().value = 4;
    EXPECT_EQ(runtime.Get<Counter>().value, 4);
    EXPECT_EQ(runtime.Get<Service>().owner, &runtime);
    // Installed under the base type, so later lookups of the base return the replacement.
    auto& replacement = runtime.Set<Service>(std::make_unique<Replacement>(runtime));
    EXPECT_EQ(&runtime.Get<Service>(), &replacement);
    runtime.Remove<Counter>();
    EXPECT_EQ(runtime.Find<Counter>(), nullptr);
}

TEST(Runtime, EntriesGoInReverseOrderOfCreation) {
    // Declared outside the runtime's block because the destructors of both entries still write to
    // it.
    std::vector<std::string> gone;
    struct First {
        std::vector<std::string>* out = nullptr;
        ~First() { out->push_back("first"); }
    };
    struct Second {
        std::vector<std::string>* out = nullptr;
        ~Second() { out->push_back("second"); }
    };
    {
        engine::Runtime runtime(1);
        // The pointer must be set before the runtime ends, since the destructor follows it without
        // a null check.
        runtime.Get<First>().out = &gone;
        runtime.Get<Second>().out = &gone;
    }
    EXPECT_THAT(gone, ElementsAre("second", "first"));
}

TEST(Runtime, TwoRuntimesSteppedInTurnEachBecomeCurrentWhileStepping) {
    struct Probe : engine::Component {
        engine::Runtime** seen = nullptr;
        void Update() override { *seen = &engine::Runtime::Current(); }
    };
    engine::Runtime first(1);
    engine::Runtime second(2);
    engine::Runtime* seenByFirst = nullptr;
    engine::Runtime* seenBySecond = nullptr;
    first.Scenes().CreateObject("P").AddComponent<Probe>().seen = &seenByFirst;
    second.Scenes().CreateObject("P").AddComponent<Probe>().seen = &seenBySecond;
    first.Step(0.02);
    second.Step(0.02);
    // Stepping the first runtime again shows that the current one switches back, not merely
    // forward to the newest.
    first.Step(0.02);
    EXPECT_EQ(seenByFirst, &first);
    EXPECT_EQ(seenBySecond, &second);
    EXPECT_EQ(&engine::Runtime::Current(), &first);
}

TEST(Clock, CapsAFrameAtAThirdOfASecondAndScalesOnlyTheGameClock) {
    engine::Clock clock;
    clock.Advance(5.0);
    // Five seconds are cut to a third, so a long stall cannot make the game leap ahead.
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 1.0 / 3.0);
    clock.SetTimeScale(0.5);
    clock.Advance(0.1);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.05);
    // The first frame counted in full at scale 1, and the second added 0.1 * 0.5 = 0.05. The real
    // clock below gains the whole 0.1.
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1.0 / 3.0 + 0.05);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 1.0 / 3.0 + 0.1);
    // Both values are negative on purpose: multiplied as they are they would give a positive delta
    // of 2, so the zero shows that they are limited first. The frame is counted all the same.
    clock.SetTimeScale(-2.0);
    clock.Advance(-1.0);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.0);
    EXPECT_EQ(clock.FrameCount(), 3U);
}

TEST(Random, RangesStayInsideAndTheSameSeedRepeats) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 200; ++i) {
        const int value = a.Range(0, 40);
        EXPECT_EQ(value, b.Range(0, 40));
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 40);
        const float unit = a.Value();
        // Both generators must draw the same calls in the same order, or their sequences would
        // drift apart.
        EXPECT_EQ(unit, b.Value());
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
    }
    // An empty range returns its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace enginetest
