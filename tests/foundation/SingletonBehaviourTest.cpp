/*
 * Runs a self-registering singleton component on a headless runtime and checks which holder stays
 * the instance when scenes change or the holder is destroyed. The fixture registers two scenes
 * that each create a holder of the probe. The probe counts its hooks in the fixture's counters,
 * and the tests compare those counts with the objects still alive and the lines logged.
 * Destruction and scene changes need runtime steps to take effect, so the tests step before they
 * look.
 */
#include "foundation/helpers/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using Marrowgate::Helpers::SingletonBehaviour;

struct Counters {
    int keptWakes = 0;
    int becameActive = 0;
    int starts = 0;
};

// The counters belong to the fixture and not to the probe, so the counts add up over several
// probes and stay readable after a probe is gone.
class KeptProbe : public SingletonBehaviour<KeptProbe> {
public:
    explicit KeptProbe(Counters& c) : counters(&c) {}
    Counters* counters;

protected:
    void KeptWake() override { ++counters->keptWakes; }
    void BecameActive() override { ++counters->becameActive; }
    void Start() override { ++counters->starts; }
};

class SingletonBehaviourTest : public ::testing::Test {
protected:
    SingletonBehaviourTest() {
        for (const char* name : {"First", "Second"}) {
            // The callback runs later, during a load. Capturing name by value is enough because it
            // points to a string literal, which outlives the loop.
            runtime->Scenes().Register(name, [this, name](engine::Scene& scene) {
                scene.CreateObject(std::string("Holder of ") + name)
                    .AddComponent<KeptProbe>(counters);
            });
        }
    }

    // Both frames must suffice for the load, for the wake of the new holder and for the removal of
    // a duplicate, since the tests look right afterwards.
    void LoadAndStep(const char* scene) {
        runtime->Scenes().Load(scene);
        runtime.Step();
        runtime.Step();
    }

    // A duplicate that outlived its load would make this 2.
    [[nodiscard]] int HolderCount() {
        int count = 0;
        runtime->Scenes().VisitAll([&count](engine::GameObject& object) {
            count += object.GetComponent<KeptProbe>() != nullptr ? 1 : 0;
            return false;
        });
        return count;
    }

    backends::headless::HeadlessRuntime runtime;
    Counters counters;
};

TEST_F(SingletonBehaviourTest, FirstInstanceSurvivesTwoSceneLoadsAndDuplicatesNeverBecomeActive) {
    LoadAndStep("First");
    KeptProbe* first = KeptProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "Holder of First");

    LoadAndStep("Second");
    LoadAndStep("First");

    EXPECT_EQ(KeptProbe::Instance(), first);
    EXPECT_EQ(HolderCount(), 1);
    EXPECT_EQ(counters.keptWakes, 1);
    EXPECT_EQ(counters.becameActive, 1);
    EXPECT_EQ(counters.starts, 1);
    // Three loads create three holders, two of them named after First. The log therefore has 1 + 2
    // lines although only one wake was kept.
    EXPECT_EQ(runtime->Log().Count("Instance: Holder of Second"), 1U);
    EXPECT_EQ(runtime->Log().Count("Instance: Holder of First"), 2U);
}

TEST_F(SingletonBehaviourTest, DestroyedInstanceCountsAsNone) {
    LoadAndStep("First");
    KeptProbe::Instance()->Owner().Destroy();
    runtime.Step();
    EXPECT_EQ(KeptProbe::Instance(), nullptr);

    LoadAndStep("Second");
    ASSERT_NE(KeptProbe::Instance(), nullptr);
    EXPECT_EQ(KeptProbe::Instance()->Owner().Name(), "Holder of Second");
    // One wake for the destroyed holder and one for its successor.
    EXPECT_EQ(counters.keptWakes, 2);
}

TEST_F(SingletonBehaviourTest, InstanceMarkedForDestructionGivesWayToANewcomerInTheSameFrame) {
    LoadAndStep("First");
    KeptProbe::Instance()->Owner().Destroy();
    // No step has run since Destroy, so the old holder is only marked at this point. The newcomer
    // must take its place instead of being dropped as a duplicate.
    engine::GameObject& late = runtime->Scenes().CreateObject("Late");
    late.AddComponent<KeptProbe>(counters);
    runtime.Step();

    ASSERT_NE(KeptProbe::Instance(), nullptr);
    EXPECT_EQ(&KeptProbe::Instance()->Owner(), &late);
}

}  // namespace
