/*
 * Drives the start-up check behind FirebaseUtil with a fake cloud back end, and verifies that
 * analytics stay shut until the check has succeeded and the main thread has taken its result.
 * Loading a scene creates a FirebaseUtil, which starts the check. The test then completes the
 * check, from a worker thread or directly, and a runtime step delivers the outcome. The order
 * load, complete, step matters, because the state between the last two is itself under test.
 * Results are read from the static gate, the log, the listener's counter and the recorded events.
 */
#include "online/FirebaseUtil.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/CloudEvents.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/TaskError.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using Marrowgate::EventManagement::GameEvents::FirebaseUtilInitializedEvent;
using platform::cloud::DependencyStatus;

// Keeps the events that get through in arrival order, so a test can tell a dropped event from a
// delivered one by size and name.
class RecordingAnalytics final : public platform::cloud::Analytics {
public:
    std::vector<platform::cloud::AnalyticsEvent> events;

protected:
    void Record(platform::cloud::AnalyticsEvent event) override {
        events.push_back(std::move(event));
    }
};

// Cloud services whose dependency check the test ends, from another thread as the real one does.
class ControlledCloudServices final : public platform::cloud::CloudServices {
public:
    // The completion source gets the main thread's queue, so a result set on a worker has no
    // effect until the runtime is stepped.
    explicit ControlledCloudServices(platform::MainThreadQueue& queue) : check(queue) {}

    platform::cloud::TaskCompletionSource<DependencyStatus> check;
    // The calls share one completion source, so their tasks cannot show how often a check was
    // started; this counter does.
    int checksStarted = 0;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

    platform::cloud::Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
        ++checksStarted;
        return check.GetTask();
    }
    [[nodiscard]] platform::cloud::AppOptions DefaultAppOptions() const override {
        return {"app-1", "key-1", "project-1", "https://db.example"};
    }
    // The services these tests don't exercise are empty pointers; only the dependency check, the
    // options and the analytics have content.
    [[nodiscard]] std::shared_ptr<platform::cloud::Auth> DefaultAuth() override { return {}; }
    [[nodiscard]] std::shared_ptr<platform::cloud::Auth> CreateAuth(
        const platform::cloud::AppOptions&, std::string_view) override {
        return {};
    }
    [[nodiscard]] std::shared_ptr<platform::cloud::RealtimeDatabase> Database() override {
        return {};
    }
    [[nodiscard]] std::shared_ptr<platform::cloud::Messaging> PushMessaging() override {
        return {};
    }
    [[nodiscard]] std::shared_ptr<platform::cloud::Analytics> UsageAnalytics() override {
        return analytics;
    }
};

struct InitializedListener {
    int heard = 0;
    void FirebaseUtilInitializedHandler(const FirebaseUtilInitializedEvent&) { ++heard; }
};

class FirebaseUtilTest : public ::testing::Test {
protected:
    FirebaseUtilTest() {
        // The runtime owns the fake, and the raw pointer kept here is valid as long as the runtime
        // member lives. The fake goes in before any scene loads, since the FirebaseUtil in the
        // scene starts its check on it.
        cloud = &static_cast<ControlledCloudServices&>(runtime->Set<platform::cloud::CloudServices>(
            std::make_unique<ControlledCloudServices>(runtime->MainQueue())));
        // The two scenes differ only in the object's name, which lets a test see whose
        // FirebaseUtil survived. The lambda copies the pointer because it runs at load time, after
        // the loop variable is gone; the literal it points to lasts.
        for (const char* name : {"Start", "Menu"}) {
            runtime->Scenes().Register(name, [name](engine::Scene& scene) {
                scene.CreateObject(std::string("Firebase ") + name).AddComponent<FirebaseUtil>();
            });
        }
        runtime->Get<EventManager>().AddListener(
            Listener<&InitializedListener::FirebaseUtilInitializedHandler>(&listener));
    }
    // The event manager was given the address of a member. This body runs before the members are
    // destroyed, so the listener is withdrawn while both it and the runtime still exist.
    ~FirebaseUtilTest() override {
        runtime->Get<EventManager>().RemoveListener(
            Listener<&InitializedListener::FirebaseUtilInitializedHandler>(&listener));
    }

    // The step after the load is part of the contract: on return the check has been started, but
    // has no result yet.
    void Load(const char* scene) {
        runtime->Scenes().Load(scene);
        Step();
    }
    void Step() { runtime.Step(); }

    // What every analytics site does.
    static void LogGatedEvent(const char* name) {
        if (platform::cloud::Analytics* analytics = FirebaseUtil::AnalyticsIfSafe()) {
            analytics->LogEvent(name);
        }
    }

    // Joining guarantees that the result is set on return, yet not that it was handled; that takes
    // a Step by the caller.
    void EndCheckFromAWorker(DependencyStatus status) {
        std::thread worker([this, status] { cloud->check.TrySetResult(status); });
        worker.join();
    }

    backends::headless::HeadlessRuntime runtime;
    ControlledCloudServices* cloud;
    InitializedListener listener;
};

TEST_F(FirebaseUtilTest, AnalyticsIsSkippedUntilTheCheckReportsTheServicesAvailable) {
    Load("Start");
    ASSERT_EQ(cloud->checksStarted, 1);
    LogGatedEvent("before the check");
    EXPECT_FALSE(FirebaseUtil::IsFirebaseSafeToUse());

    // The result exists now but is still queued, so the gate must read the same as before the
    // check ended.
    EndCheckFromAWorker(DependencyStatus::Available);
    LogGatedEvent("before the main thread took the result");
    EXPECT_FALSE(FirebaseUtil::IsFirebaseSafeToUse());
    EXPECT_EQ(listener.heard, 0);

    Step();
    EXPECT_TRUE(FirebaseUtil::IsFirebaseSafeToUse());
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(runtime->Log().Count("Firebase Started."), 1U);
    ASSERT_TRUE(FirebaseUtil::App().has_value());
    EXPECT_EQ(FirebaseUtil::App()->projectId, "project-1");
    LogGatedEvent("after");
    // Three events were logged and one arrived: the two early ones are dropped, not held back and
    // sent once the gate opens.
    ASSERT_EQ(cloud->analytics->events.size(), 1U);
    EXPECT_EQ(cloud->analytics->events[0].name, "after");
}

TEST_F(FirebaseUtilTest, FailedCheckLeavesAnalyticsOffForTheRunWithoutTheEvent) {
    Load("Start");
    EndCheckFromAWorker(DependencyStatus::UnavailableUpdaterequired);
    Step();
    EXPECT_FALSE(FirebaseUtil::IsFirebaseSafeToUse());
    EXPECT_EQ(listener.heard, 0);
    // The status name is part of the message, and the line must be at error level.
    EXPECT_TRUE(runtime->Log().Contains(
        "Could not resolve all Firebase dependencies: UnavailableUpdaterequired",
        engine::LogLevel::Error));
    LogGatedEvent("after a failed check");
    EXPECT_TRUE(cloud->analytics->events.empty());
}

TEST_F(FirebaseUtilTest, FaultedCheckCountsAsFailed) {
    Load("Start");
    // A fault carries no status, so only the fixed start of the message is looked for.
    cloud->check.TrySetError(platform::cloud::TaskError{});
    Step();
    EXPECT_FALSE(FirebaseUtil::IsFirebaseSafeToUse());
    EXPECT_TRUE(runtime->Log().Contains("Could not resolve all Firebase dependencies: "));
}

TEST_F(FirebaseUtilTest, LaterBootstrapRemovesItselfAndStartsNoSecondCheck) {
    Load("Start");
    // Taken before the second scene loads, to compare the very object and not merely that some
    // instance exists.
    FirebaseUtil* first = FirebaseUtil::Instance();
    Load("Menu");
    Step();
    EXPECT_EQ(FirebaseUtil::Instance(), first);
    EXPECT_EQ(cloud->checksStarted, 1);
    // The whole second object must be gone, not just its component, while the first one outlives
    // its own scene.
    EXPECT_EQ(runtime->Scenes().Find("Firebase Menu"), nullptr);
    EXPECT_NE(runtime->Scenes().Find("Firebase Start"), nullptr);
}

// With no cloud services set there is nothing to wait for: the outcome is in the log as soon as
// the component is added, without a step.
TEST(FirebaseUtilWithoutServices, CountsAsUnavailable) {
    backends::headless::HeadlessRuntime runtime;
    runtime->Scenes().CreateObject("Firebase").AddComponent<FirebaseUtil>();
    EXPECT_FALSE(FirebaseUtil::IsFirebaseSafeToUse());
    EXPECT_TRUE(
        runtime->Log().Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

}  // namespace
