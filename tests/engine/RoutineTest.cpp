/*
 * Checks how long a routine's coroutine frame lives and in what order routines resume. Lifetime
 * tests pass a counter into a routine whose local guard raises it, so a count back at zero proves
 * that the frame was destroyed. Order tests append short marks to a trace string, and the final
 * string shows which parts ran and which never did. In both kinds, a routine starts on a host
 * component and moves on as the runtime steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

// Counts live instances; a routine holding one shows whether its frame still exists.
struct Counted {
    explicit Counted(int& live) : live_(&live) { ++*live_; }
    // A copied instance would lower the count on destruction without ever having raised it, so
    // copying is ruled out.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*live_; }

private:
    int* live_;
};

// Never finishes by itself, so the count can return to zero only when something outside destroys
// the frame.
engine::Routine Forever(int* live) {
    // As a local of the body, the guard is counted once the body starts to run, not when the
    // routine object is made.
    Counted guard(*live);
    while (true) {
        co_await engine::NextFrame();
    }
}

// Holds two guards while it runs, its own and the inner one, so a leak of either frame shows in
// the count.
engine::Routine Nested(int* live) {
    Counted guard(*live);
    co_await Forever(live);
}

engine::Routine OneSecond(int* live) {
    Counted guard(*live);
    co_await engine::WaitGameSeconds(1.0);
}

// Adds no behaviour; the tests need it only as a component that can own routines.
struct Host : engine::Component {};

// One way for a routine to end. The end function is called after one step, when the count must
// equal liveWhileRunning.
struct FrameCase {
    const char* name;
    std::function<engine::Routine(int*)> routine;
    std::function<void(engine::Runtime&, engine::GameObject&)> end;
    int liveWhileRunning;
};

class CoroutineFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CoroutineFrames, AreDestroyedWithTheirHost) {
    const FrameCase& c = GetParam();
    int live = 0;
    {
        Frames frames;
        // The scene load case needs a registered scene to go to; it can be empty.
        frames.runtime.Scenes().Register("Other", [](engine::Scene&) {});
        auto& object = frames.runtime.Scenes().CreateObject("Host");
        auto& host = object.AddComponent<Host>();
        auto handle = host.StartRoutine(c.routine(&live));
        frames.Step();
        EXPECT_EQ(live, c.liveWhileRunning);
        c.end(frames.runtime, object);
        // The extra steps leave room for endings that take effect during a step rather than at the
        // call.
        frames.Step(2);
        EXPECT_EQ(live, 0);
        EXPECT_FALSE(handle.Running());
    }
    // Checked again once the runtime is gone: a frame destroyed twice would have pushed the count
    // below zero.
    EXPECT_EQ(live, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoroutineFrames,
    ::testing::Values(
        FrameCase{"Destroy", Forever, [](engine::Runtime&, engine::GameObject& o) { o.Destroy(); },
                  1},
        FrameCase{"Deactivate", Forever,
                  [](engine::Runtime&, engine::GameObject& o) { o.SetActive(false); }, 1},
        FrameCase{"SceneLoad", Forever,
                  [](engine::Runtime& rt, engine::GameObject&) { rt.Scenes().Load("Other"); }, 1},
        FrameCase{"NestedDestroy", Nested,
                  [](engine::Runtime&, engine::GameObject& o) { o.Destroy(); }, 2},
        FrameCase{"StopAll", Forever,
                  [](engine::Runtime&, engine::GameObject& o) {
                      o.GetComponent<Host>()->StopAllRoutines();
                  },
                  1},
        FrameCase{"Returns", OneSecond,
                  [](engine::Runtime& rt, engine::GameObject&) {
                      // Sixty frames of 1/60 make one second. With the step before and the two
                      // after, 63 frames pass, so rounding in the sum cannot keep the wait from
                      // ending.
                      for (int i = 0; i < 60; ++i) {
                          rt.Step(Frames::kFrame);
                      }
                  },
                  1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CoroutineFrame, OfARoutineNeverStartedIsDestroyedWithTheRoutine) {
    int live = 0;
    {
        auto routine = Forever(&live);
        EXPECT_EQ(live, 0);  // not even its first step ran
    }
    EXPECT_EQ(live, 0);
}

TEST(CoroutineFrame, StillRunningIsDestroyedWithTheRuntime) {
    int live = 0;
    {
        Frames frames;
        frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>().StartRoutine(
            Forever(&live));
        // The step proves that the routine is suspended in the middle of its loop, so the zero
        // below comes from the runtime's destruction alone.
        frames.Step();
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(CoroutineFrame, StartedByADestroyedHookEndsWithItsHost) {
    struct Restarter : engine::Component {
        int* live = nullptr;
        // The host is already going away when this runs. Whether the start is refused or the
        // routine is ended soon after, no frame may be left behind.
        void Destroyed() override { StartRoutine(Forever(live)); }
    };
    int live = 0;
    Frames frames;
    auto& object = frames.runtime.Scenes().CreateObject("Host");
    object.AddComponent<Restarter>().live = &live;
    object.Destroy();
    frames.Step(2);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(frames.runtime.Routines().RunningCount(), 0U);
}

TEST(CoroutineFrame, StartOnAnInactiveObjectIsRefusedAndLogged) {
    int live = 0;
    Frames frames;
    auto& object = frames.runtime.Scenes().CreateObject("Off");
    auto& host = object.AddComponent<Host>();
    object.SetActive(false);
    // The routine is handed over as a temporary, so a refused start must also dispose of its frame
    // without running the body.
    auto handle = host.StartRoutine(Forever(&live));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(frames.runtime.Log().Contains("Off is inactive"));
}

// Where a routine ends its own host, the code up to its next suspension still runs, and the
// routine ends there.
engine::Routine EndsOwnHost(engine::GameObject* self, bool destroy, std::string* trace) {
    trace->append("a");
    co_await engine::NextFrame();
    if (destroy) {
        self->Destroy();
    } else {
        self->SetActive(false);
    }
    trace->append("b");
    co_await engine::NextFrame();
    trace->append("c");
}

TEST(Routine, EndingItsOwnHostEndsAtItsNextSuspension) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Frames frames;
        auto& object = frames.runtime.Scenes().CreateObject("Host");
        std::string trace;
        auto handle =
            object.AddComponent<Host>().StartRoutine(EndsOwnHost(&object, destroy, &trace));
        // Two steps would be enough to reach the last mark if the routine were still resumed, so
        // four make its absence meaningful.
        frames.Step(4);
        // The second mark is written after the host has ended but within the same resume; the
        // third would need one more resume.
        EXPECT_EQ(trace, "ab");
        EXPECT_FALSE(handle.Running());
    }
}

// Takes a pointer to the handle because the handle's value exists only after the start call has
// returned.
engine::Routine StopsItself(engine::Component* host, engine::RoutineHandle* self,
                            std::string* trace) {
    // Suspending first lets the start call return and the test store the handle before the body
    // reads it.
    co_await engine::NextFrame();
    host->StopRoutine(*self);
    trace->append("stopped;");
    co_await engine::NextFrame();
    trace->append("after");
}

TEST(Routine, StoppingItselfEndsAtItsNextSuspension) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    std::string trace;
    engine::RoutineHandle self;
    self = host.StartRoutine(StopsItself(&host, &self, &trace));
    frames.Step(3);
    EXPECT_EQ(trace, "stopped;");
    EXPECT_FALSE(self.Running());
}

// Guards run while the scene still exists and may use the engine freely.
struct GuardThatUsesTheEngine {
    engine::Runtime* runtime;
    ~GuardThatUsesTheEngine() {
        // Finds nothing if the scene's objects were destroyed first, so the logged text tells
        // which came first.
        auto* other = runtime->Scenes().Find("Other");
        runtime->Log().Info(other != nullptr ? "guard saw Other" : "guard saw nothing");
        // Creating an object in the middle of the scene change must not upset it; the test checks
        // that the new scene still becomes active.
        runtime->Scenes().CreateObject("Made by a guard");
    }
};

// The guard lives in the coroutine frame, so its destructor runs when the engine discards the
// suspended routine.
engine::Routine Guarded(engine::Runtime* runtime) {
    GuardThatUsesTheEngine guard{runtime};
    while (true) {
        co_await engine::NextFrame();
    }
}

TEST(Routine, GuardsOfAnOutgoingSceneRunBeforeAnyOfItsObjectsIsDestroyed) {
    Frames frames;
    frames.runtime.Scenes().Register("First", [](engine::Scene& scene) {
        scene.CreateObject("Host").AddComponent<Host>();
        scene.CreateObject("Other");
    });
    frames.runtime.Scenes().Register("Second", [](engine::Scene&) {});
    frames.runtime.Scenes().Load("First");
    frames.Step();
    frames.runtime.Scenes().Find("Host")->GetComponent<Host>()->StartRoutine(
        Guarded(&frames.runtime));
    // The routine is still suspended in its loop here, so replacing the scene is what destroys its
    // frame and runs the guard.
    frames.runtime.Scenes().Load("Second");
    frames.Step();
    EXPECT_TRUE(frames.runtime.Log().Contains("guard saw Other"));
    EXPECT_EQ(frames.runtime.Scenes().ActiveSceneName(), "Second");
}

engine::Routine Inner(std::string* trace) {
    trace->append("i1");
    co_await engine::NextFrame();
    trace->append("i2");
}

engine::Routine Outer(std::string* trace) {
    trace->append("o1");
    // Awaiting a routine runs it straight away up to its own first suspension, without waiting for
    // a frame.
    co_await Inner(trace);
    trace->append("o2");
    co_await engine::NextFrame();
    trace->append("o3");
}

TEST(Routine, NestedRoutineRunsItsFirstStepAtOnceAndTheOuterGoesOnInTheSameStep) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    std::string trace;
    auto handle = host.StartRoutine(Outer(&trace));
    EXPECT_EQ(trace, "o1i1");
    frames.Step();
    // One step resumes the inner routine, which finishes, and the outer one continues to its next
    // suspension before the step returns.
    EXPECT_EQ(trace, "o1i1i2o2");
    frames.Step();
    EXPECT_EQ(trace, "o1i1i2o2o3");
    EXPECT_FALSE(handle.Running());
}

engine::Routine Throws(int* live) {
    Counted guard(*live);
    co_await engine::NextFrame();
    throw std::runtime_error("bad card");
}

engine::Routine AwaitsThrowing(int* live) {
    Counted guard(*live);
    // The exception leaves the inner routine through this await. Nothing catches it here, so this
    // frame unwinds too and the line below never runs.
    co_await Throws(live);
    co_await engine::NextFrame();
}

TEST(Routine, AnExceptionEndsTheWholeRoutineAndIsLogged) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    int live = 0;
    auto handle = host.StartRoutine(AwaitsThrowing(&live));
    EXPECT_EQ(live, 2);
    // The exception must stop inside the engine: if it escaped from the step, the test would fail
    // here.
    frames.Step();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(frames.runtime.Log().Contains("bad card", engine::LogLevel::Error));
}

// The label is taken by value so that it is kept in the coroutine frame. Callers pass a literal,
// and a reference to the temporary string made from it would dangle after the first suspension.
engine::Routine Counter(std::string label, std::string* trace) {
    for (int i = 0; i < 2; ++i) {
        co_await engine::NextFrame();
        trace->append(label);
    }
}

TEST(Routine, ResumeInTheOrderTheyWereStarted) {
    Frames frames;
    auto& first = frames.runtime.Scenes().CreateObject("First").AddComponent<Host>();
    auto& second = frames.runtime.Scenes().CreateObject("Second").AddComponent<Host>();
    std::string trace;
    // Starts alternate between the hosts, against the order in which the hosts were created, so
    // the expected trace can come only from start order.
    second.StartRoutine(Counter("b", &trace));
    first.StartRoutine(Counter("a", &trace));
    second.StartRoutine(Counter("c", &trace));
    frames.Step(2);
    EXPECT_EQ(trace, "bacbac");
}

TEST(Routine, DisablingTheHostKeepsItRunning) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    std::string trace;
    host.StartRoutine(Counter("x", &trace));
    // Disabling the component differs from deactivating its object: deactivation ends the
    // routines, while this leaves them running.
    host.SetEnabled(false);
    frames.Step(2);
    EXPECT_EQ(trace, "xx");
}

}  // namespace
}  // namespace enginetest
