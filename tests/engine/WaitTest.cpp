/*
 * Checks in which frame, and in which step of that frame, a routine resumes after each kind of
 * wait. A table crosses the wait kinds with the places a wait can be issued from and with time
 * scales 1 and 0; for each row a Waiter component runs a routine that writes the frames into a
 * Resumed owned by the test. Separate tests then cover the exact length of a wait in seconds, how
 * often a condition is tested, and how long a condition's captures live. Frame numbers start at 1
 * with the first Step, and 0 means that nothing was recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using engine::FrameStep;

// Failing cases print these values as plain numbers, so reordering them changes what a printed
// case means.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition };
enum class IssuedIn { StartCall, Update, RoutineStep, EndOfFrame };

// Three frames of 1/60 s.
constexpr double kSeconds = 0.05;

engine::Wait MakeWait(WaitKind kind) {
    switch (kind) {
        case WaitKind::NextFrame:
            return engine::NextFrame();
        case WaitKind::GameSeconds:
            return engine::WaitGameSeconds(kSeconds);
        case WaitKind::RealSeconds:
            return engine::WaitRealSeconds(kSeconds);
        case WaitKind::EndOfFrame:
            return engine::EndOfFrame();
        case WaitKind::Condition:
            // Holds from the outset, so the table shows the earliest frame a condition can resume
            // in: the one after it was issued, not the same one.
            return engine::WaitUntil([] { return true; });
    }
    // Reached only by a value outside the enumerators; it gives every path a return.
    return engine::NextFrame();
}

// Written by the routine and read by the test once the frames have run. An empty frame means the
// wait has not resumed, which is the expected result for game seconds at time scale 0.
struct Resumed {
    std::uint64_t issuedFrame = 0;
    std::optional<std::uint64_t> frame;
    FrameStep step = FrameStep::None;
};

// Issues the wait under test at the chosen point and records where the code after it runs.
class Waiter : public engine::Component {
public:
    Waiter(WaitKind kind, IssuedIn where, Resumed& out) : kind_(kind), where_(where), out_(&out) {}

protected:
    // Covers three of the four places. The routine runs its first part from here, and a leading
    // wait moves it on to the routine step or the end of the frame before it issues the wait under
    // test. For IssuedIn::Update nothing starts here.
    void Start() override {
        if (where_ == IssuedIn::StartCall) {
            StartRoutine(Run(kind_, NextFrameOrNothing::Nothing, out_, &GetRuntime()));
        } else if (where_ == IssuedIn::RoutineStep) {
            StartRoutine(Run(kind_, NextFrameOrNothing::NextFrame, out_, &GetRuntime()));
        } else if (where_ == IssuedIn::EndOfFrame) {
            StartRoutine(Run(kind_, NextFrameOrNothing::EndOfFrame, out_, &GetRuntime()));
        }
    }
    // Update runs again in later frames; without started_ each run would start another routine and
    // overwrite the recorded frames.
    void Update() override {
        if (where_ == IssuedIn::Update && !started_) {
            started_ = true;
            StartRoutine(Run(kind_, NextFrameOrNothing::Nothing, out_, &GetRuntime()));
        }
    }

private:
    enum class NextFrameOrNothing { Nothing, NextFrame, EndOfFrame };

    // Static, with its inputs passed as values and pointers: the coroutine keeps copies of them
    // across its suspensions and does not depend on the component's this. The Resumed and the
    // runtime must still exist whenever it resumes.
    static engine::Routine Run(WaitKind kind, NextFrameOrNothing first, Resumed* out,
                               engine::Runtime* runtime) {
        if (first == NextFrameOrNothing::NextFrame) {
            co_await engine::NextFrame();
        } else if (first == NextFrameOrNothing::EndOfFrame) {
            co_await engine::EndOfFrame();
        }
        // Read after the leading wait, so the offset counts from the frame the tested wait is
        // issued in. With NextFrame first, a routine started in frame 1 reads 2 here.
        out->issuedFrame = runtime->Time().FrameCount();
        co_await MakeWait(kind);
        out->frame = runtime->Time().FrameCount();
        out->step = runtime->CurrentStep();
    }

    WaitKind kind_;
    IssuedIn where_;
    Resumed* out_;
    bool started_ = false;
};

// One row of the table: what to wait for, where to issue it, at which time scale, and when the
// routine should go on.
struct WaitCase {
    WaitKind kind;
    IssuedIn where;
    double timeScale;
    // Frames after the one the wait was issued in; nothing: never resumes.
    std::optional<std::uint64_t> frameOffset;
    FrameStep step;
};

// Lets GoogleTest name the failing row in words instead of dumping its bytes. Game seconds issued
// at the end of a frame at scale 0 prints as "kind 1 issued 3 scale 0".
std::ostream& operator<<(std::ostream& out, const WaitCase& c) {
    return out << "kind " << static_cast<int>(c.kind) << " issued " << static_cast<int>(c.where)
               << " scale " << c.timeScale;
}

class WaitResumes : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitResumes, InTheFrameAndStepOfItsKind) {
    const WaitCase& c = GetParam();
    Frames frames;
    frames.runtime.Time().SetTimeScale(c.timeScale);
    Resumed resumed;
    frames.runtime.Scenes().CreateObject("Waiter").AddComponent<Waiter>(c.kind, c.where, resumed);
    // Ten times the longest finite wait in the table, three frames, so a wait that has not resumed
    // by now counts as never resuming.
    frames.Step(30);
    // Shows that the wait was issued at all. Without it, a row expecting no resume would also pass
    // if the routine had never started.
    ASSERT_GT(resumed.issuedFrame, 0U);
    if (!c.frameOffset) {
        EXPECT_FALSE(resumed.frame.has_value());
        return;
    }
    ASSERT_TRUE(resumed.frame.has_value());
    EXPECT_EQ(*resumed.frame - resumed.issuedFrame, *c.frameOffset);
    EXPECT_EQ(resumed.step, c.step);
}

constexpr auto kRoutines = FrameStep::Routines;
constexpr auto kEnd = FrameStep::EndOfFrame;
// Rows with kNever still name a step, but the test returns before comparing it.
constexpr std::optional<std::uint64_t> kNever = std::nullopt;

// A start call, an update, a routine step (6) and an end-of-frame resume (7), each at scale 1
// and 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitResumes,
    ::testing::Values(WaitCase{WaitKind::NextFrame, IssuedIn::StartCall, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::Update, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::RoutineStep, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::EndOfFrame, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::StartCall, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::Update, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::RoutineStep, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::NextFrame, IssuedIn::EndOfFrame, 0.0, 1, kRoutines},

                      WaitCase{WaitKind::GameSeconds, IssuedIn::StartCall, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::Update, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::RoutineStep, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::EndOfFrame, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::StartCall, 0.0, kNever, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::Update, 0.0, kNever, kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::RoutineStep, 0.0, kNever,
                               kRoutines},
                      WaitCase{WaitKind::GameSeconds, IssuedIn::EndOfFrame, 0.0, kNever, kRoutines},

                      WaitCase{WaitKind::RealSeconds, IssuedIn::StartCall, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::Update, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::RoutineStep, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::EndOfFrame, 1.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::StartCall, 0.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::Update, 0.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::RoutineStep, 0.0, 3, kRoutines},
                      WaitCase{WaitKind::RealSeconds, IssuedIn::EndOfFrame, 0.0, 3, kRoutines},

                      WaitCase{WaitKind::EndOfFrame, IssuedIn::StartCall, 1.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::Update, 1.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::RoutineStep, 1.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::EndOfFrame, 1.0, 1, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::StartCall, 0.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::Update, 0.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::RoutineStep, 0.0, 0, kEnd},
                      WaitCase{WaitKind::EndOfFrame, IssuedIn::EndOfFrame, 0.0, 1, kEnd},

                      WaitCase{WaitKind::Condition, IssuedIn::StartCall, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::Update, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::RoutineStep, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::EndOfFrame, 1.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::StartCall, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::Update, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::RoutineStep, 0.0, 1, kRoutines},
                      WaitCase{WaitKind::Condition, IssuedIn::EndOfFrame, 0.0, 1, kRoutines}));

// One second is 60 frames. The wait begins in frame 1, so after 60 steps only 59 frames have gone
// by since then, and it is frame 61 that resumes the routine.
TEST(Wait, SecondsMeasureFromTheFrameTheWaitBeganInAndResumeOnceTheClockPassedIt) {
    Frames frames;
    Resumed resumed;
    struct Host : engine::Component {
        Resumed* out = nullptr;
        static engine::Routine Run(Resumed* result, engine::Runtime* runtime) {
            result->issuedFrame = runtime->Time().FrameCount();
            co_await engine::WaitGameSeconds(1.0);
            result->frame = runtime->Time().FrameCount();
        }
        void Start() override { StartRoutine(Run(out, &GetRuntime())); }
    };
    // out is set after AddComponent returns, so the test relies on Start running no earlier than
    // the first Step; until then the pointer is null.
    frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>().out = &resumed;
    frames.Step(60);
    EXPECT_FALSE(resumed.frame.has_value());
    frames.Step();
    ASSERT_TRUE(resumed.frame.has_value());
    EXPECT_EQ(*resumed.frame - resumed.issuedFrame, 60U);
}

TEST(Wait, ConditionIsTestedEveryFrameUntilItHolds) {
    Frames frames;
    bool open = false;
    int tests = 0;
    Resumed resumed;
    struct Host : engine::Component {
        std::function<bool()> condition;
        Resumed* out = nullptr;
        // The condition is taken by value and moved into the wait, so the routine does not refer
        // back to the component's copy.
        static engine::Routine Run(std::function<bool()> until, Resumed* result,
                                   engine::Runtime* runtime) {
            co_await engine::WaitUntil(std::move(until));
            result->frame = runtime->Time().FrameCount();
        }
        void Start() override { StartRoutine(Run(condition, out, &GetRuntime())); }
    };
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    // Counts its own calls, which makes the number of tests visible. It captures locals by
    // reference, so they have to stay in scope while frames are stepped.
    host.condition = [&] {
        ++tests;
        return open;
    };
    host.out = &resumed;
    frames.Step(5);
    // Frame 1 issues the wait without testing it; frames 2 to 5 test it once each.
    EXPECT_EQ(tests, 4);
    open = true;
    frames.Step();
    // Comparing with a filled optional also fails if the routine has not resumed. The condition
    // opened after frame 5, so the next test, in frame 6, lets it through.
    EXPECT_EQ(resumed.frame, std::optional<std::uint64_t>(6));
}

// The wait is a named local, made one statement before it is awaited, so what its condition
// captured has to last inside the Wait object until the routine resumes. The lambda captures its
// own shared_ptr, which lets the test follow that lifetime through the use count.
engine::Routine AwaitsSharedState(std::shared_ptr<bool> open, int* resumed) {
    engine::Wait opened = engine::WaitUntil([open] { return *open; });
    co_await opened;
    ++*resumed;
}

TEST(Wait, ConditionMadeBeforeItsAwaitKeepsWhatItCaptures) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<engine::Component>();
    auto open = std::make_shared<bool>(false);
    int resumed = 0;
    host.StartRoutine(AwaitsSharedState(open, &resumed));
    frames.Step(2);
    // The three owners are the test's own pointer, the routine's parameter and the lambda's
    // capture. A capture dropped too early would give 2, an extra copy of the condition 4.
    EXPECT_EQ(open.use_count(), 3);
    *open = true;
    frames.Step();
    EXPECT_EQ(resumed, 1);
    // With the routine finished, its parameter and the captured pointer are both released, leaving
    // the test's own.
    EXPECT_EQ(open.use_count(), 1);
}

}  // namespace
}  // namespace enginetest
