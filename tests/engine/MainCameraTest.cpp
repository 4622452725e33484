/*
 * Checks that the main camera which Camera::Main remembers stays equal to the one Camera::FindMain
 * searches for afresh. The fixture loads a scene with two cameras, and the single test applies a
 * list of changes to tags, activity, hierarchy, components and scenes. After each change both
 * answers are compared. The changes build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

// A tagged camera behind an untagged one, so the answer moves with tags, order and activity.
class MainCamera : public ::testing::Test {
public:
    MainCamera() {
        frames.runtime.Scenes().Register("Table", [](engine::Scene& scene) {
            // Side comes first in the hierarchy but has no tag, so it is the answer only while no
            // tagged camera is active.
            scene.CreateObject("Side").AddComponent<engine::Camera>();
            auto& holder = scene.CreateObject("Holder");
            // As a child of Holder, this camera can be switched off through its parent while its
            // own flag stays on.
            holder.CreateChild("Main Camera", engine::Camera::kMainCameraTag)
                .AddComponent<engine::Camera>();
        });
        frames.runtime.Scenes().Register("Empty", [](engine::Scene&) {});
        frames.runtime.Scenes().Load("Table");
        frames.Step();
    }
    engine::SceneManager& Scenes() { return frames.runtime.Scenes(); }
    // The name must belong to an object that Find can reach, as the result is dereferenced without
    // a check.
    engine::GameObject& Object(const char* name) { return *Scenes().Find(name); }
    Frames frames;
};

TEST_F(MainCamera, RememberedAnswerFollowsEveryChange) {
    struct Change {
        const char* what;
        std::function<void(MainCamera&)> apply;
    };
    const auto camera = [](MainCamera& t, const char* name) {
        return t.Object(name).GetComponent<engine::Camera>();
    };
    // Each step changes the answer, so a stale remembered one shows.
    const Change changes[] = {
        {"tag removed", [](MainCamera& t) { t.Object("Main Camera").SetTag("Untagged"); }},
        {"tag given", [](MainCamera& t) { t.Object("Main Camera").SetTag("MainCamera"); }},
        {"component disabled",
         [camera](MainCamera& t) { camera(t, "Main Camera")->SetEnabled(false); }},
        {"component enabled",
         [camera](MainCamera& t) { camera(t, "Main Camera")->SetEnabled(true); }},
        {"object deactivated", [](MainCamera& t) { t.Object("Holder").SetActive(false); }},
        {"object activated",
         [](MainCamera& t) {
             // Holder is inactive at this point, so it is looked up by a walk over the objects
             // instead of by Find.
             t.Scenes().VisitAll([](engine::GameObject& object) {
                 const bool holder = object.Name() == "Holder";
                 if (holder) {
                     object.SetActive(true);
                 }
                 return holder;
             });
         }},
        {"object created with a camera",
         [](MainCamera& t) {
             // Late and Main Camera both carry the tag; Late wins because its parent Side stands
             // before Holder in the hierarchy.
             t.Object("Side").CreateChild("Late", "MainCamera").AddComponent<engine::Camera>();
         }},
        {"moved under an inactive parent",
         [](MainCamera& t) {
             auto& parked = t.Scenes().CreateObject("Parked");
             parked.SetActive(false);
             // Under an inactive parent Late no longer counts, so the answer falls back to Main
             // Camera.
             t.Object("Late").SetParent(&parked);
         }},
        {"moved under an active parent",
         [](MainCamera& t) {
             t.Scenes().VisitAll([&t](engine::GameObject& object) {
                 const bool late = object.Name() == "Late";
                 if (late) {
                     // Back below Side, Late is again ahead of Main Camera, until Holder is moved
                     // to index 0 by the next change.
                     object.SetParent(&t.Object("Side"));
                 }
                 return late;
             });
         }},
        {"sibling order changed", [](MainCamera& t) { t.Object("Holder").SetSiblingIndex(0); }},
        {"component destroyed",
         [camera](MainCamera& t) {
             engine::Destroy(*camera(t, "Main Camera"));
             // The destroy is only carried out in a step; without it the answer would still be the
             // old camera.
             t.frames.Step();
         }},
        {"object destroyed",
         [](MainCamera& t) {
             // Takes its child Late along. Main Camera has already lost its component, so no
             // camera is left until the next change adds one.
             t.Object("Side").Destroy();
             t.frames.Step();
         }},
        {"component added",
         [](MainCamera& t) { t.Object("Main Camera").AddComponent<engine::Camera>(); }},
        {"scene switched, a kept camera stays",
         [](MainCamera& t) {
             auto& kept = t.Scenes().CreateObject("Kept");
             // Kept has no main camera tag; it becomes the answer because the load removes the
             // other camera.
             kept.AddComponent<engine::Camera>();
             kept.KeepAcrossLoads();
             t.Scenes().Load("Empty");
             t.frames.Step();
         }},
        {"kept object destroyed",
         [](MainCamera& t) {
             t.Object("Kept").Destroy();
             t.frames.Step();
         }},
    };
    EXPECT_EQ(engine::Camera::Main(frames.runtime), engine::Camera::FindMain(frames.runtime));
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Asking before the change makes sure there is a remembered answer for the change to
        // outdate.
        const engine::Camera* before = engine::Camera::Main(frames.runtime);
        change.apply(*this);
        const engine::Camera* fresh = engine::Camera::FindMain(frames.runtime);
        // Guards the list itself: a change that left the answer as it was would let a stale one
        // pass the comparison below.
        EXPECT_NE(fresh, before);
        EXPECT_EQ(engine::Camera::Main(frames.runtime), fresh);
    }
}

}  // namespace
}  // namespace enginetest
