/*
 * Checks how presses and releases on the screen reach components through hit boxes, and how a UI
 * layer can keep them back. The Routing fixture sets up the screen and camera, Box places an
 * object that can be hit and records to the shared journal, and Touch feeds in a press and a
 * release with a frame after each. Touches then picks the pointer entries out of the journal for
 * comparison. The object that takes the press also owns the release, as long as it and its hit box
 * are still there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiLayer.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 100 × 100 pixel screen, one world unit per 10 pixels, camera at the origin: world (0, 0) is
// screen (50, 50).
class Routing : public ::testing::Test {
protected:
    Routing() {
        frames.runtime.Screen().SetSize(100, 100);
        auto& camera = frames.runtime.Scenes().CreateObject("Camera", "MainCamera");
        // The orthographic size is half the height of the view, so 5 shows 10 world units over 100
        // pixels.
        camera.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
    }

    engine::GameObject& Box(const std::string& name, engine::Vector3 at, int order = 0) {
        auto& object = frames.runtime.Scenes().CreateObject(name);
        object.Transform().SetLocalPosition(at);
        object.AddComponent<engine::HitBox>(engine::Vector2{2.0f, 2.0f});
        // The sorting order decides which of two overlapping boxes gets the press.
        object.AddComponent<engine::SpriteRenderer>().SetSortingOrder(order);
        auto& recorder = object.AddComponent<Recorder>(journal, name);
        recorder.recordUpdates = false;
        return object;
    }

    void Touch(engine::Vector2 down, engine::Vector2 up) {
        frames.runtime.Input().Press(down);
        frames.Step();
        frames.runtime.Input().Release(up);
        frames.Step();
    }

    // Filters by the end of each entry, so Wake, Start and the like drop out and a test need not
    // clear the journal after its set-up.
    std::vector<std::string> Touches() const {
        std::vector<std::string> touches;
        for (const auto& entry : *journal) {
            if (entry.ends_with("Pressed") || entry.ends_with("Released")) {
                touches.push_back(entry);
            }
        }
        return touches;
    }

    Frames frames;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(Routing, ReleaseGoesToThePressedObjectWhereverThePointerIsThen) {
    Box("A", {0.0f, 0.0f});
    Box("B", {3.0f, 0.0f});
    // The release at x = 80 is on the centre of B (50 + 3 × 10), yet it goes to A, which took the
    // press.
    Touch({50.0f, 50.0f}, {80.0f, 50.0f});
    EXPECT_THAT(Touches(), ElementsAre("A.Pressed", "A.Released"));
}

TEST_F(Routing, HitBoxSwitchedOffBetweenPressAndReleaseGetsNoRelease) {
    auto& a = Box("A", {0.0f, 0.0f});
    frames.runtime.Input().Press({50.0f, 50.0f});
    frames.Step();
    // Only the hit box goes off; the recorder stays enabled, so the missing release is due to the
    // box.
    a.GetComponent<engine::HitBox>()->SetEnabled(false);
    frames.runtime.Input().Release({50.0f, 50.0f});
    frames.Step();
    EXPECT_THAT(Touches(), ElementsAre("A.Pressed"));
}

TEST_F(Routing, DestroyedObjectGetsNoRelease) {
    auto& a = Box("A", {0.0f, 0.0f});
    frames.runtime.Input().Press({50.0f, 50.0f});
    frames.Step();
    a.Destroy();
    // The destroy is carried out in this step, before the release comes in.
    frames.Step();
    frames.runtime.Input().Release({50.0f, 50.0f});
    frames.Step();
    EXPECT_THAT(Touches(), ElementsAre("A.Pressed"));
}

TEST_F(Routing, OverlapGoesToTheHigherOrderThenToTheLaterInHierarchyOrder) {
    struct Case {
        int orderA;
        int orderB;
        const char* winner;
    };
    // With equal orders B wins as the later one in the hierarchy; 1 against 0 picks A although B
    // still comes later.
    for (const Case& c : {Case{0, 0, "B"}, Case{1, 0, "A"}, Case{0, 1, "B"}}) {
        SCOPED_TRACE(std::to_string(c.orderA) + " vs " + std::to_string(c.orderB));
        auto& a = Box("A", {0.0f, 0.0f}, c.orderA);
        // B's centre is at screen x = 55 and A's at 50, so the touch at 52 lies in both boxes.
        auto& b = Box("B", {0.5f, 0.0f}, c.orderB);
        // The journal is shared by all the cases, so the entries of the case before must go.
        journal->clear();
        Touch({52.0f, 50.0f}, {52.0f, 50.0f});
        const std::string winner = c.winner;
        EXPECT_THAT(Touches(), ElementsAre(winner + ".Pressed", winner + ".Released"));
        a.Destroy();
        b.Destroy();
        // Carries out both destroys, or the old pair would compete with the next one for the
        // touch.
        frames.Step();
    }
}

TEST_F(Routing, DisabledComponentsGetNeitherPressNorRelease) {
    auto& a = Box("A", {0.0f, 0.0f});
    // The hit box stays on, so the touch still finds the object; it is the disabled recorder that
    // must not be called.
    a.GetComponent<Recorder>()->SetEnabled(false);
    Touch({50.0f, 50.0f}, {50.0f, 50.0f});
    EXPECT_THAT(Touches(), IsEmpty());
}

// Logs each pointer call and leaves it to a given function whether a press is blocked; true from
// PointerDown keeps that touch from the hit boxes.
class FakeUi : public engine::UiLayer {
public:
    explicit FakeUi(std::function<bool(engine::Vector2)> blocking)
        : blocking_(std::move(blocking)) {}
    bool PointerDown(engine::Vector2 screen) override {
        log.push_back("down");
        return blocking_(screen);
    }
    void PointerMove(engine::Vector2) override { log.push_back("move"); }
    void PointerUp(engine::Vector2) override { log.push_back("up"); }
    std::vector<std::string> log;

private:
    std::function<bool(engine::Vector2)> blocking_;
};

TEST_F(Routing, UiSeesEveryTouchAndBlockingUiKeepsItFromHitBoxes) {
    Box("A", {0.0f, 0.0f});
    // Blocks presses above y = 45: the touch at 50 is kept from A, while the one at 42 passes and
    // still lies in A's box.
    auto& ui = frames.runtime.Set<engine::UiLayer>(
        std::make_unique<FakeUi>([](engine::Vector2 p) { return p.y > 45.0f; }));
    Touch({50.0f, 50.0f}, {50.0f, 50.0f});
    EXPECT_THAT(Touches(), IsEmpty());
    Touch({50.0f, 42.0f}, {50.0f, 42.0f});
    EXPECT_THAT(Touches(), ElementsAre("A.Pressed", "A.Released"));
    EXPECT_THAT(static_cast<FakeUi&>(ui).log, ElementsAre("down", "up", "down", "up"));
}

TEST_F(Routing, ScriptedTapLandsOnTheObjectsScreenPoint) {
    auto& b = Box("B", {-3.0f, 2.0f});
    const auto point = frames.runtime.Input().ScreenPointOf(b);
    ASSERT_TRUE(point.has_value());
    // x is 50 − 3 × 10 = 20 and y is 50 + 2 × 10 = 70.
    EXPECT_FLOAT_EQ(point->x, 20.0f);
    EXPECT_FLOAT_EQ(point->y, 70.0f);
    Touch(*point, *point);
    EXPECT_THAT(Touches(), ElementsAre("B.Pressed", "B.Released"));
}

TEST_F(Routing, WindowPointsAreFlippedToTheLowerLeftOrigin) {
    Box("A", {0.0f, 3.0f});
    // Window points count y from the top, so 20 becomes 100 − 20 = 80, the centre of A at 50 + 3 ×
    // 10. Both events are posted before one step, which handles them in order.
    frames.runtime.Post(platform::PointerEvent{platform::PointerEvent::Kind::Down, {50.0f, 20.0f}});
    frames.runtime.Post(platform::PointerEvent{platform::PointerEvent::Kind::Up, {50.0f, 20.0f}});
    frames.Step();
    EXPECT_THAT(Touches(), ElementsAre("A.Pressed", "A.Released"));
}

}  // namespace
}  // namespace enginetest
