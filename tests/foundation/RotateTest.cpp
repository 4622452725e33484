/*
 * Checks that the spinner turns around y by game time, so slowing or stopping the time scale slows
 * or stops the turn.
 */
#include "foundation/ui/Rotate.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

TEST(Rotate, TurnsAHundredDegreesPerGameSecondAndStandsStillAtTimeScaleZero) {
    struct Case {
        double timeScale;
        float expectedY;
    };
    for (const Case& c : {Case{1.0, 100.0F}, Case{0.5, 50.0F}, Case{0.0, 0.0F}}) {
        SCOPED_TRACE(c.timeScale);
        backends::headless::HeadlessRuntime runtime;
        runtime->Scenes().Register("Spin", [](engine::Scene& scene) {
            engine::GameObject& spinner = scene.CreateObject("Spinner");
            // Starting from angles other than zero shows that the turn is added to y and leaves x
            // and z alone.
            spinner.Transform().SetLocalEulerAngles({10.0F, 20.0F, 30.0F});
            spinner.AddComponent<Rotate>();
        });
        runtime->Scenes().Load("Spin");
        runtime->Time().SetTimeScale(c.timeScale);
        // Sixty frames make one second, so scale 0.5 turns 50 degrees and y goes from 20 to 70.
        for (int frame = 0; frame < 60; ++frame) {
            runtime.Step();
        }
        const engine::Vector3 angles =
            runtime->Scenes().Find("Spinner")->Transform().LocalEulerAngles();
        // The tolerance allows for rounding that builds up over sixty small float steps.
        EXPECT_NEAR(angles.y, 20.0F + c.expectedY, 1e-3F);
        EXPECT_FLOAT_EQ(angles.x, 10.0F);
        EXPECT_FLOAT_EQ(angles.z, 30.0F);
    }
}

}  // namespace
