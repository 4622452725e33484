/*
 * Pins down the delivery rules of the event bus: call order, duplicates, removal, matching by
 * exact class, and what happens when a handler changes the bus or throws. The tests register Probe
 * handlers, raise an event and compare the whole log, so a missing call, an extra call and a wrong
 * order all fail. The probes are locals registered by address, while the bus is a fixture member
 * that outlives them, so nothing may be raised on it once a test body has returned.
 */
#include "foundation/bus/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/PopupEvents.h"
#include "foundation/events/TableEvents.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::GameEvent;
using Marrowgate::EventManagement::Listener;
using Marrowgate::EventManagement::ShowPopupOutOfQueueEvent;
using Marrowgate::EventManagement::GameEvents::SetErrorMessageEvent;
using Marrowgate::EventManagement::GameEvents::SetFinishFormEvent;

// Together with DerivedProbeEvent this forms a small hierarchy that shows whether raising a
// derived event also reaches handlers registered for its base class.
struct BaseProbeEvent : GameEvent {};
struct DerivedProbeEvent : BaseProbeEvent {};

// A listening component stand-in: records "<name>:<what>" in a shared log; optional actions run
// inside its handler to act on the bus during a delivery.
struct Probe {
    std::string name;
    // Not owned: it points at the fixture's log, so lines from several probes land in one list in
    // the order the calls happened.
    std::vector<std::string>* log;
    // Empty unless a test sets it. ShowHandler runs it after writing its own line, so the probe's
    // line comes before whatever a nested raise logs.
    std::function<void()> during;

    void ShowHandler(const ShowPopupOutOfQueueEvent& eventDetails) {
        log->push_back(name + ":" + eventDetails.PopupName);
        if (during) {
            during();
        }
    }
    // Takes the same event as ShowHandler, which gives one probe two listeners that differ only in
    // the method.
    void OtherHandler(const ShowPopupOutOfQueueEvent& eventDetails) {
        log->push_back(name + ":other:" + eventDetails.PopupName);
    }
    void ErrorHandler(const SetErrorMessageEvent& eventDetails) {
        log->push_back(name + ":error:" + eventDetails.ErrorMessage);
    }
    void BaseHandler(const BaseProbeEvent&) { log->push_back(name + ":base"); }
    void DerivedHandler(const DerivedProbeEvent&) { log->push_back(name + ":derived"); }
    void AnyHandler(const GameEvent&) { log->push_back(name + ":any"); }
    void FinishHandler(const SetFinishFormEvent& eventDetails) {
        log->push_back(name + ":finish:" + eventDetails.EnemyName);
    }
    // Logs before throwing, so the log proves the handler was reached.
    void Throws(const ShowPopupOutOfQueueEvent&) {
        log->push_back(name + ":throws");
        throw std::runtime_error("listener failed");
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    Probe Make(std::string name) { return Probe{std::move(name), &log, {}}; }

    // Clears the log first, so the result holds the lines of this raise alone, nested raises
    // included. When a listener throws there is no return value, which is why the throwing tests
    // call the bus directly and read the log themselves.
    std::vector<std::string> RaiseShow(const std::string& popup = "P") {
        log.clear();
        bus.Raise(ShowPopupOutOfQueueEvent(popup));
        return log;
    }

    EventManager bus;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Equality covers both the object and the method. Removal relies on it, because callers build a
// fresh Listener to remove instead of keeping the one they added.
TEST_F(EventManagerTest, SeparatelyMadeListenersForTheSamePairAreEqual) {
    Probe a = Make("a");
    Probe b = Make("b");
    EXPECT_EQ(Listener<&Probe::ShowHandler>(&a), Listener<&Probe::ShowHandler>(&a));
    EXPECT_FALSE(Listener<&Probe::ShowHandler>(&a) == Listener<&Probe::ShowHandler>(&b));
    EXPECT_FALSE(Listener<&Probe::ShowHandler>(&a) == Listener<&Probe::OtherHandler>(&a));
}

TEST_F(EventManagerTest, CallsListenersInTheOrderTheyWereAdded) {
    Probe a = Make("a");
    Probe b = Make("b");
    Probe c = Make("c");
    bus.AddListener(Listener<&Probe::ShowHandler>(&b));
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.AddListener(Listener<&Probe::OtherHandler>(&b));
    bus.AddListener(Listener<&Probe::ShowHandler>(&c));
    EXPECT_EQ(RaiseShow(), (Log{"b:P", "a:P", "b:other:P", "c:P"}));

    // Takes away one of b's two listeners; the other keeps its place between a and c.
    bus.RemoveListener(Listener<&Probe::ShowHandler>(&b));
    EXPECT_EQ(RaiseShow(), (Log{"a:P", "b:other:P", "c:P"}));
}

TEST_F(EventManagerTest, ListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Probe a = Make("a");
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_EQ(RaiseShow(), (Log{"a:P", "a:P"}));

    bus.RemoveListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_EQ(RaiseShow(), (Log{"a:P"}));
}

// The chain is a, b, a. Dropping the last match leaves a, b; dropping the first would leave b, a,
// and the log would show the difference.
TEST_F(EventManagerTest, RemovalTakesTheLastEqualEntry) {
    Probe a = Make("a");
    Probe b = Make("b");
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.AddListener(Listener<&Probe::ShowHandler>(&b));
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));

    bus.RemoveListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_EQ(RaiseShow(), (Log{"a:P", "b:P"}));
}

// Covers removal from an event with no entry at all, then removal of near matches: the right
// method on another probe, and another method on the right probe.
TEST_F(EventManagerTest, RemovingWhatIsNotRegisteredChangesNothing) {
    Probe a = Make("a");
    Probe b = Make("b");
    bus.RemoveListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_FALSE(bus.HasEntry<ShowPopupOutOfQueueEvent>());

    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.RemoveListener(Listener<&Probe::ShowHandler>(&b));
    bus.RemoveListener(Listener<&Probe::OtherHandler>(&a));
    EXPECT_EQ(RaiseShow(), (Log{"a:P"}));
}

// An event whose last listener has gone looks the same as one that never had any: it has no entry,
// and raising it calls nobody.
TEST_F(EventManagerTest, LastRemovalDropsTheEntryAndALaterAddCreatesItAgain) {
    Probe a = Make("a");
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.RemoveListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_FALSE(bus.HasEntry<ShowPopupOutOfQueueEvent>());
    EXPECT_EQ(RaiseShow(), Log{});

    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    EXPECT_EQ(bus.ListenerCount<ShowPopupOutOfQueueEvent>(), 1U);
    EXPECT_EQ(RaiseShow(), (Log{"a:P"}));
}

// One probe listens for six event classes at once, so a handler called by mistake would add an
// extra line to the log. A DerivedProbeEvent is also a BaseProbeEvent and a GameEvent, yet just
// "a:derived" is expected; a plain GameEvent reaches AnyHandler and nothing more.
TEST_F(EventManagerTest, DeliversOnlyToListenersOfTheExactClass) {
    Probe a = Make("a");
    bus.AddListener(Listener<&Probe::AnyHandler>(&a));
    bus.AddListener(Listener<&Probe::BaseHandler>(&a));
    bus.AddListener(Listener<&Probe::DerivedHandler>(&a));
    bus.AddListener(Listener<&Probe::ShowHandler>(&a));
    bus.AddListener(Listener<&Probe::ErrorHandler>(&a));
    bus.AddListener(Listener<&Probe::FinishHandler>(&a));

    struct Case {
        std::function<void()> raise;
        Log expected;
    };
    const Case cases[] = {
        {[&] { bus.Raise(DerivedProbeEvent()); }, {"a:derived"}},
        {[&] { bus.Raise(BaseProbeEvent()); }, {"a:base"}},
        {[&] { bus.Raise(SetFinishFormEvent("Ana", "11:7", 0.F, true, 1.F, 2.F, 3.F)); },
         {"a:finish:Ana"}},
        {[&] { bus.Raise(SetErrorMessageEvent("Check your email")); },
         {"a:error:Check your email"}},
        {[&] { bus.Raise(GameEvent()); }, {"a:any"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The cases raise on the bus directly, without the clearing that RaiseShow does.
        log.clear();
        cases[i].raise();
        EXPECT_EQ(log, cases[i].expected);
    }
}

// A delivery works through the chain as it stood when the raise began, so a listener added by a
// handler waits for the next raise.
TEST_F(EventManagerTest, ListenerAddedDuringADeliveryTakesPartFromTheNextRaise) {
    Probe shower = Make("shower");
    Probe popup = Make("popup");
    shower.during = [&] { bus.AddListener(Listener<&Probe::ShowHandler>(&popup)); };
    bus.AddListener(Listener<&Probe::ShowHandler>(&shower));

    EXPECT_EQ(RaiseShow("first"), (Log{"shower:first"}));
    // Keeps the handler from registering popup a second time during the next raise.
    shower.during = nullptr;
    EXPECT_EQ(RaiseShow("second"), (Log{"shower:second", "popup:second"}));
}

// The counterpart for removal: the running delivery still calls the removed listener, so its
// object must stay alive until that raise has ended.
TEST_F(EventManagerTest, ListenerRemovedDuringADeliveryIsStillCalledInIt) {
    Probe remover = Make("remover");
    Probe later = Make("later");
    remover.during = [&] { bus.RemoveListener(Listener<&Probe::ShowHandler>(&later)); };
    bus.AddListener(Listener<&Probe::ShowHandler>(&remover));
    bus.AddListener(Listener<&Probe::ShowHandler>(&later));

    EXPECT_EQ(RaiseShow("first"), (Log{"remover:first", "later:first"}));
    // The remover's action is still set and runs again here, now removing a listener that is no
    // longer registered, which changes nothing.
    EXPECT_EQ(RaiseShow("second"), (Log{"remover:second"}));
}

// The outer raise calls self, which removes itself and raises "inner". That nested delivery sees
// the new chain and calls only other; then the outer one resumes with its own older chain and
// calls other again.
TEST_F(EventManagerTest, ListenerRemovingItselfAndRaisingAgainSeesTheNewChain) {
    Probe self = Make("self");
    Probe other = Make("other");
    int depth = 0;
    self.during = [&] {
        // Limits the action to its first run, so the test cannot recurse without end if self were
        // still called by the inner raise.
        if (depth++ == 0) {
            bus.RemoveListener(Listener<&Probe::ShowHandler>(&self));
            bus.Raise(ShowPopupOutOfQueueEvent("inner"));
        }
    };
    bus.AddListener(Listener<&Probe::ShowHandler>(&self));
    bus.AddListener(Listener<&Probe::ShowHandler>(&other));

    EXPECT_EQ(RaiseShow("outer"), (Log{"self:outer", "other:inner", "other:outer"}));
}

// The exception passes through Raise to its caller and the listeners behind the thrower are
// skipped for that raise. Once the thrower is removed, the remaining two run in their old order.
TEST_F(EventManagerTest, ThrowingListenerEndsTheDeliveryAndReachesTheRaiser) {
    Probe before = Make("before");
    Probe thrower = Make("thrower");
    Probe after = Make("after");
    bus.AddListener(Listener<&Probe::ShowHandler>(&before));
    bus.AddListener(Listener<&Probe::Throws>(&thrower));
    bus.AddListener(Listener<&Probe::ShowHandler>(&after));

    EXPECT_THROW(bus.Raise(ShowPopupOutOfQueueEvent("P")), std::runtime_error);
    EXPECT_EQ(log, (Log{"before:P", "thrower:throws"}));

    bus.RemoveListener(Listener<&Probe::Throws>(&thrower));
    EXPECT_EQ(RaiseShow(), (Log{"before:P", "after:P"}));
}

// A throw must leave the chain as it was: both attempts give the same log and the count stays at
// 3, with the thrower still registered.
TEST_F(EventManagerTest, NextRaiseAfterAThrowRunsEveryListenerAgain) {
    Probe before = Make("before");
    Probe thrower = Make("thrower");
    Probe after = Make("after");
    bus.AddListener(Listener<&Probe::ShowHandler>(&before));
    bus.AddListener(Listener<&Probe::Throws>(&thrower));
    bus.AddListener(Listener<&Probe::ShowHandler>(&after));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        log.clear();
        EXPECT_THROW(bus.Raise(ShowPopupOutOfQueueEvent("P")), std::runtime_error);
        EXPECT_EQ(log, (Log{"before:P", "thrower:throws"}));
        EXPECT_EQ(bus.ListenerCount<ShowPopupOutOfQueueEvent>(), 3U);
    }
}

}  // namespace
