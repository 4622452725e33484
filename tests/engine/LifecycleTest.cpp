/*
 * Checks the order and timing of component hooks from Wake to Destroyed, and what happens to
 * routines, delayed calls and updates when a component is switched off. Most tests attach Recorder
 * components to objects, let them write to a shared journal, and compare it with an exact list
 * before and after frame steps. Wake, BecameActive and BecameInactive can run inside the call that
 * causes them, while Start, destroys and loads wait for a step. Two parameterised suites cover the
 * ways of switching off and objects made while a scene is unloading.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Lifecycle, AddedComponentWakesAndBecomesActiveInsideTheCallAndStartsInTheNextStartStep) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    object.AddComponent<Recorder>(journal, "A");
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive"));
    // The first step brings Start, then the focus notice, then the first Update.
    frames.Step();
    EXPECT_THAT(*journal,
                ElementsAre("A.Wake", "A.BecameActive", "A.Start", "A.Focus", "A.Update"));
}

TEST(Lifecycle, DisabledComponentWakesButNeitherBecomesActiveNorStartsUntilEnabled) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    // An inactive object holds Wake back, which leaves time to disable the component before any
    // hook has run.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "A");
    recorder.SetEnabled(false);
    EXPECT_THAT(*journal, IsEmpty());
    object.SetActive(true);
    frames.Step();
    // Activating the object wakes even a disabled component, but the step gives it neither Start
    // nor Update.
    EXPECT_THAT(*journal, ElementsAre("A.Wake"));
    recorder.SetEnabled(true);
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive"));
    frames.Step();
    // There is no Focus entry, unlike in the test above: the component was still disabled in the
    // first step, when that notice went round.
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive", "A.Start", "A.Update"));
}

TEST(Lifecycle, StartRunsAfterEveryBecameActiveOfItsFrame) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    // The builder runs later, inside the step, so it keeps its own share of the journal.
    frames.runtime.Scenes().Register("S", [journal](engine::Scene& scene) {
        scene.CreateObject("A").AddComponent<Recorder>(journal, "A").recordUpdates = false;
        scene.CreateObject("B").AddComponent<Recorder>(journal, "B").recordUpdates = false;
    });
    frames.runtime.Scenes().Load("S");
    frames.Step();
    // During a load the hooks go in rounds: both objects wake before either becomes active, and
    // both are active before either starts. Added outside a load, a component becomes active
    // straight after its own Wake.
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "B.Wake", "A.BecameActive", "B.BecameActive",
                                      "A.Start", "B.Start", "A.Focus", "B.Focus"));
}

TEST(Lifecycle, ObjectDestroyedDuringItsWakeNeverBecomesActive) {
    struct SelfDestroying : Recorder {
        using Recorder::Recorder;
        void Wake() override {
            Recorder::Wake();
            // Destroy is only a request, so Wake finishes normally. As the component never became
            // active, Destroyed follows without a BecameInactive.
            Owner().Destroy();
        }
    };
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().CreateObject("A").AddComponent<SelfDestroying>(journal, "A");
    frames.Step();
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.Destroyed"));
    EXPECT_EQ(frames.runtime.Scenes().Find("A"), nullptr);
}

// What each way of switching a component off does to its hooks, routines, delayed calls and
// updates.
struct SwitchOffCase {
    const char* name;
    std::function<void(engine::Runtime&, engine::GameObject&, Recorder&)> act;
    // The expected journal entries after the action, in order and without the updates, which are
    // counted separately.
    std::vector<std::string> hooks;
    bool routineGoesOn;
    bool callFires;
    bool updatesGoOn;
};

class SwitchingOff : public ::testing::TestWithParam<SwitchOffCase> {};

// Never ends by itself, so a routine that is no longer running must have been stopped from
// outside. The counter is passed as a pointer because the body goes on running after this call has
// returned.
engine::Routine Ticking(int* ticks) {
    while (true) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

TEST_P(SwitchingOff, KeepsOrEndsWhatItShould) {
    const SwitchOffCase& c = GetParam();
    Frames frames;
    // Needed only by the two cases that load a scene.
    frames.runtime.Scenes().Register("Other", [](engine::Scene&) {});
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "A");
    int ticks = 0;
    bool fired = false;
    // Lets Wake, BecameActive, Start and Focus happen now; the clear below then leaves just what
    // the action causes.
    frames.Step();
    auto routine = recorder.StartRoutine(Ticking(&ticks));
    recorder.CallLater("Later", 0.1, [&fired] { fired = true; });
    journal->clear();

    c.act(frames.runtime, object, recorder);
    // At 60 frames to a second the 0.1 s call is due after 6 frames, so 10 are enough for it to
    // fire if it survives, and for well over 5 ticks and updates.
    frames.Step(10);

    std::vector<std::string> hooks;
    int updates = 0;
    for (const auto& entry : *journal) {
        // Updates are counted, not listed, so that the hook list does not depend on the number of
        // frames.
        if (entry == "A.Update") {
            ++updates;
        } else {
            hooks.push_back(entry);
        }
    }
    EXPECT_EQ(hooks, c.hooks);
    // The routine's handle can still be asked after its component has been destroyed.
    EXPECT_EQ(routine.Running(), c.routineGoesOn);
    // What goes on reaches about ten in ten frames, and what is stopped gets at most a few before
    // the action takes hold, so 5 separates the two without fixing the exact frame.
    EXPECT_EQ(ticks > 5, c.routineGoesOn);
    EXPECT_EQ(fired, c.callFires);
    EXPECT_EQ(updates > 5, c.updatesGoOn);
}

// Disabling the component ends its updates alone. Deactivating the object also ends the routine
// and the delayed call, though nothing is destroyed. The destroys and the plain load end
// everything, and an object kept across loads goes through the load without a single hook.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchingOff,
    ::testing::Values(
        SwitchOffCase{
            "Disable",
            [](engine::Runtime&, engine::GameObject&, Recorder& r) { r.SetEnabled(false); },
            {"A.BecameInactive"},
            true,
            true,
            false},
        SwitchOffCase{
            "Deactivate",
            [](engine::Runtime&, engine::GameObject& o, Recorder&) { o.SetActive(false); },
            {"A.BecameInactive"},
            false,
            false,
            false},
        SwitchOffCase{"Destroy",
                      [](engine::Runtime&, engine::GameObject& o, Recorder&) { o.Destroy(); },
                      {"A.BecameInactive", "A.Destroyed"},
                      false,
                      false,
                      false},
        SwitchOffCase{
            "DestroyComponent",
            [](engine::Runtime&, engine::GameObject&, Recorder& r) { engine::Destroy(r); },
            {"A.BecameInactive", "A.Destroyed"},
            false,
            false,
            false},
        SwitchOffCase{
            "LoadScene",
            [](engine::Runtime& rt, engine::GameObject&, Recorder&) { rt.Scenes().Load("Other"); },
            {"A.BecameInactive", "A.Destroyed"},
            false,
            false,
            false},
        SwitchOffCase{"LoadSceneWhileKept",
                      [](engine::Runtime& rt, engine::GameObject& o, Recorder&) {
                          // The mark has to be in place before the step that carries out the load.
                          o.KeepAcrossLoads();
                          rt.Scenes().Load("Other");
                      },
                      {},
                      true,
                      true,
                      true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Lifecycle, ReactivatedObjectBecomesActiveAgainWithoutWakingOrStartingAgain) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    object.AddComponent<Recorder>(journal, "A").recordUpdates = false;
    frames.Step();
    // No frame lies between the two calls, yet both BecameInactive and BecameActive are recorded,
    // as they run inside SetActive.
    object.SetActive(false);
    object.SetActive(true);
    // A second Start would show up in this step.
    frames.Step();
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive", "A.Start", "A.Focus",
                                      "A.BecameInactive", "A.BecameActive"));
}

TEST(Lifecycle, DeactivatingAParentReachesEveryComponentBelowInHierarchyOrder) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& parent = frames.runtime.Scenes().CreateObject("P");
    parent.AddComponent<Recorder>(journal, "P").recordUpdates = false;
    auto& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(journal, "C").recordUpdates = false;
    frames.Step();
    journal->clear();
    parent.SetActive(false);
    EXPECT_THAT(*journal, ElementsAre("P.BecameInactive", "C.BecameInactive"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent; only its state within the hierarchy
    // changes.
    EXPECT_TRUE(child.ActiveSelf());
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnItsFirstActivation) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "A").recordUpdates = false;
    // Frames alone wake nothing on an inactive object; the activation below does it at once.
    frames.Step(3);
    EXPECT_THAT(*journal, IsEmpty());
    object.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive"));
}

TEST(Lifecycle, QuitNotifiesThenEverythingBecomesInactiveAndIsDestroyedThenQuitActionsRun) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().CreateObject("A").AddComponent<Recorder>(journal, "A").recordUpdates =
        false;
    auto& kept = frames.runtime.Scenes().CreateObject("K");
    kept.AddComponent<Recorder>(journal, "K").recordUpdates = false;
    // A kept object outlives scene loads but not a quit, where it goes through the same hooks as
    // the others.
    kept.KeepAcrossLoads();
    frames.runtime.AtQuit([journal] { journal->push_back("saved"); });
    frames.Step();
    journal->clear();
    frames.runtime.RequestQuit();
    frames.Step();
    // Each round covers both objects before the next begins, and the quit action runs after the
    // last Destroyed, so it sees whatever those hooks have left behind.
    EXPECT_THAT(*journal, ElementsAre("A.Quit", "K.Quit", "A.BecameInactive", "K.BecameInactive",
                                      "A.Destroyed", "K.Destroyed", "saved"));
    EXPECT_FALSE(frames.runtime.Running());
}

// A component that makes a new root object with a recorder on it from one of its own hooks, the
// way a routine's clean-up code shows something while its scene unloads.
struct MakesAnObject : engine::Component {
    // Selects the moment at which the new object is made, so that a single component serves all
    // three cases.
    enum class From { BecameInactive, Destroyed, RoutineGuard };

    MakesAnObject(std::shared_ptr<Journal> into, From makesFrom)
        : journal(std::move(into)), from(makesFrom) {}

    // The destructor does the work: it runs when the stopped routine's local variables are
    // destroyed. The component must still be alive then, since Make goes through its owner.
    struct Guard {
        MakesAnObject* self;
        ~Guard() { self->Make(); }
    };
    // The loop has no way out, so the guard goes only when the routine is stopped. The component
    // comes in as a parameter because a static function has no object of its own.
    static engine::Routine Holds(MakesAnObject* self) {
        Guard guard{self};
        while (true) {
            co_await engine::NextFrame();
        }
    }
    // Reaches the scene manager through the owner, so the owner has to be usable even from
    // Destroyed. The recorder wakes and becomes active inside this call.
    void Make() {
        auto& made = Owner().GetRuntime().Scenes().CreateObject("Made");
        made.AddComponent<Recorder>(journal, "Made").recordUpdates = false;
    }
    void BecameActive() override {
        if (from == From::RoutineGuard) {
            StartRoutine(Holds(this));
        }
    }
    void BecameInactive() override {
        if (from == From::BecameInactive) {
            Make();
        }
    }
    void Destroyed() override {
        if (from == From::Destroyed) {
            Make();
        }
    }

    std::shared_ptr<Journal> journal;
    From from;
};

class ObjectMadeDuringAnUnload : public ::testing::TestWithParam<MakesAnObject::From> {};

TEST_P(ObjectMadeDuringAnUnload, GoesWithTheOutgoingSceneThroughEveryHook) {
    // A load and a quit both take the scene down, and the object must fare the same in either;
    // each pass gets a fresh runtime and journal.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "scene load");
        Frames frames;
        auto journal = std::make_shared<Journal>();
        frames.runtime.Scenes().Register("Old", [journal](engine::Scene& scene) {
            scene.CreateObject("Maker").AddComponent<MakesAnObject>(journal, GetParam());
        });
        frames.runtime.Scenes().Register("New", [](engine::Scene&) {});
        frames.runtime.Scenes().Load("Old");
        // The first step builds Old and the second gives its maker a further frame before the
        // unload is asked for.
        frames.Step(2);
        if (quit) {
            frames.runtime.RequestQuit();
        } else {
            frames.runtime.Scenes().Load("New");
        }
        frames.Step();
        // Though made in the middle of the unload, the object gets its full run of hooks in the
        // same step. The single set of entries also shows that Make ran once.
        EXPECT_THAT(*journal, ElementsAre("Made.Wake", "Made.BecameActive", "Made.BecameInactive",
                                          "Made.Destroyed"));
        // Nothing made by the outgoing scene may turn up in the next one.
        EXPECT_EQ(frames.runtime.Scenes().Find("Made"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, ObjectMadeDuringAnUnload,
                         ::testing::Values(MakesAnObject::From::BecameInactive,
                                           MakesAnObject::From::Destroyed,
                                           MakesAnObject::From::RoutineGuard));

TEST(Lifecycle, PauseAndFocusArriveInThePlatformStepToActiveComponents) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().CreateObject("A").AddComponent<Recorder>(journal, "A").recordUpdates =
        false;
    auto& off = frames.runtime.Scenes().CreateObject("Off");
    off.AddComponent<Recorder>(journal, "Off");
    // Off has been active until here; the clear below drops those entries, so any later one would
    // mean that an inactive component was notified.
    off.SetActive(false);
    frames.Step();
    journal->clear();
    frames.runtime.PostPause(true);
    frames.runtime.PostFocus(false);
    // Posting only queues the notices; they are delivered in the next step, in the order posted.
    EXPECT_THAT(*journal, IsEmpty());
    frames.Step();
    EXPECT_THAT(*journal, ElementsAre("A.Pause", "A.Blur"));
}

}  // namespace
}  // namespace enginetest
