/*
 * Checks that the remembered draw and canvas orders stay equal to a fresh walk of the scene. The
 * fixture builds a scene with sprites, canvases and a GUI pass; the test then applies a list of
 * changes one after another, comparing Collect, which may answer from memory, with Find, which
 * looks anew. The changes are not undone, so each starts from the scene the earlier ones left and
 * their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::ui::Canvas;

// Draws nothing; being in the scene is enough to give the GUI pass an entry.
class Overlay final : public engine::ui::GuiComponent {
public:
    void OnGui(engine::ui::ImmediateGui&) override {}
};

// Sprites on two layers, a camera canvas among them, two overlay canvases (the first holding a
// canvas of its own) and a GUI pass: every kind of entry the remembered orders hold.
class DrawOrderTest : public ::testing::Test {
public:
    DrawOrderTest() {
        engine::ui::InstallUi(test.Runtime());
        test->Get<engine::SortingLayers>().Set({"Default", "Front"});
        auto& camera = test->Scenes().CreateObject("Camera", engine::Camera::kMainCameraTag);
        camera.AddComponent<engine::Camera>();
        for (const char* name : {"Low", "High", "Front"}) {
            test->Scenes().CreateObject(name).AddComponent<engine::SpriteRenderer>();
        }
        Renderer("High").SetSortingOrder(2);
        Renderer("Front").SetSortingLayer("Front");
        Canvas& world = AddCanvas(test->Scenes().CreateObject("World"));
        world.SetMode(Canvas::RenderMode::ScreenCamera);
        // One below the sprite High, which has order 2 on the same layer, so the canvas and the
        // sprites are sorted together.
        world.SetSortingOrder(1);
        AddCanvas(test->Scenes().CreateObject("First")).SetSortingOrder(1);
        AddCanvas(test->Scenes().CreateObject("Second")).SetSortingOrder(2);
        // Nested in First, so disabling the outer canvas later also puts a canvas below it to the
        // test.
        AddCanvas(Object("First").CreateChild("Inner"));
        test->Scenes().CreateObject("Gui").AddComponent<Overlay>();
        test.Step();
    }

    static Canvas& AddCanvas(engine::GameObject& object) {
        object.AddComponent<engine::ui::RectTransform>();
        return object.AddComponent<Canvas>();
    }
    // The result is dereferenced unchecked, so the name must belong to an object the scene can
    // still find.
    engine::GameObject& Object(const char* name) { return *test->Scenes().Find(name); }
    engine::SpriteRenderer& Renderer(const char* name) {
        return *Object(name).GetComponent<engine::SpriteRenderer>();
    }
    Canvas& CanvasOn(const char* name) { return *Object(name).GetComponent<Canvas>(); }

    backends::headless::HeadlessRuntime test;
};

TEST_F(DrawOrderTest, RememberedOrdersFollowEveryChange) {
    struct Change {
        const char* what;
        std::function<void(DrawOrderTest&)> apply;
    };
    // Each step changes what a fresh walk finds, so a stale remembered answer shows.
    const Change changes[] = {
        {"sprite order", [](DrawOrderTest& t) { t.Renderer("Low").SetSortingOrder(3); }},
        {"sprite layer", [](DrawOrderTest& t) { t.Renderer("High").SetSortingLayer("Front"); }},
        {"layers listed anew",
         [](DrawOrderTest& t) {
             t.test->Get<engine::SortingLayers>().Set({"Front", "Default"});
         }},
        {"canvas order", [](DrawOrderTest& t) { t.CanvasOn("World").SetSortingOrder(5); }},
        {"canvas layer", [](DrawOrderTest& t) { t.CanvasOn("World").SetSortingLayer("Front"); }},
        {"overlay order", [](DrawOrderTest& t) { t.CanvasOn("First").SetSortingOrder(3); }},
        {"canvas mode",
         [](DrawOrderTest& t) { t.CanvasOn("Second").SetMode(Canvas::RenderMode::World); }},
        {"outer canvas disabled", [](DrawOrderTest& t) { t.CanvasOn("First").SetEnabled(false); }},
        {"sprite disabled", [](DrawOrderTest& t) { t.Renderer("Front").SetEnabled(false); }},
        {"object deactivated", [](DrawOrderTest& t) { t.Object("Low").SetActive(false); }},
        {"sibling order", [](DrawOrderTest& t) { t.Object("High").SetSiblingIndex(0); }},
        {"gui disabled",
         [](DrawOrderTest& t) { t.Object("Gui").GetComponent<Overlay>()->SetEnabled(false); }},
        {"sprite added",
         [](DrawOrderTest& t) { t.Object("World").AddComponent<engine::SpriteRenderer>(); }},
        {"canvas destroyed",
         [](DrawOrderTest& t) {
             t.Object("Second").Destroy();
             // The step lets the destruction take effect before the orders are compared.
             t.test.Step();
         }},
    };
    // The return type is deduced, so these lambdas hand back copies even if Collect returns a
    // reference. The order kept in before therefore stays as it was when the remembered one
    // changes.
    const auto drawn = [this] { return engine::ui::DrawOrder::Collect(test.Runtime()); };
    const auto canvases = [this] { return engine::ui::CanvasOrder::Collect(test.Runtime()); };
    // Besides comparing, these first calls fill the memory, so there is already an old answer that
    // the first change can make stale.
    EXPECT_EQ(drawn(), engine::ui::DrawOrder::Find(test.Runtime()));
    EXPECT_EQ(canvases(), engine::ui::CanvasOrder::Find(test.Runtime()));
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const engine::ui::DrawOrder before = drawn();
        change.apply(*this);
        const engine::ui::DrawOrder fresh = engine::ui::DrawOrder::Find(test.Runtime());
        // Proves that the change matters to the draw order. If the fresh order were the same as
        // before, a stale answer would pass the next check unnoticed.
        EXPECT_NE(fresh, before);
        EXPECT_EQ(drawn(), fresh);
        EXPECT_EQ(canvases(), engine::ui::CanvasOrder::Find(test.Runtime()));
    }
}

}  // namespace
