#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

TEST(Lifecycle, AddedComponentWakesAndBecomesActiveInsideTheCallAndStartsNextStartStep) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& object = frames.runtime.Scenes().CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "A");
    EXPECT_THAT(*journal, ElementsAre("A.Wake", "A.BecameActive"));
    frames.Step();
    EXPECT_THAT(*journal,
                ElementsAre("A.Wake", "A.BecameActive", "A.Start", "A.Focus", "A.Update"));
    static_cast<void>(recorder);
}

}  // namespace
}  // namespace enginetest
