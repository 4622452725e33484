/*
 * Converts points between the world and the screen and finds the scene's main camera. Both
 * conversions share one scale, taken from the visible height, and treat the owner's position as
 * the middle of the screen, so each undoes the other for x and y. Main reuses the result of
 * FindMain until the scenes' structure version moves.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

float Camera::UnitsPerPixel() const {
    const auto& screen = Owner().GetRuntime().Screen();
    // Size 5 shows 10 world units; on a screen 1000 pixels high that is 0.01 units per pixel.
    return orthographicSize_ * 2.0f / static_cast<float>(screen.Height());
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const auto& screen = Owner().GetRuntime().Screen();
    const Vector3 eye = Owner().Transform().Position();
    const float pixels = 1.0f / UnitsPerPixel();
    return {(world.x - eye.x) * pixels + static_cast<float>(screen.Width()) * 0.5f,
            (world.y - eye.y) * pixels + static_cast<float>(screen.Height()) * 0.5f};
}

Vector3 Camera::ScreenToWorld(Vector2 point) const {
    const auto& screen = Owner().GetRuntime().Screen();
    const Vector3 eye = Owner().Transform().Position();
    const float units = UnitsPerPixel();
    return {(point.x - static_cast<float>(screen.Width()) * 0.5f) * units + eye.x,
            (point.y - static_cast<float>(screen.Height()) * 0.5f) * units + eye.y, 0.0f};
}

Camera* Camera::FindMain(const Runtime& runtime) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    runtime.Scenes().VisitActive([&](GameObject& object) {
        for (auto* camera : object.GetComponents<Camera>()) {
            if (!camera->Enabled()) {
                continue;
            }
            // The first enabled camera is only the fallback, so the walk goes on looking for a
            // tagged one.
            if (first == nullptr) {
                first = camera;
            }
            if (object.CompareTag(kMainCameraTag)) {
                tagged = camera;
                return true;
            }
        }
        return false;
    });
    return tagged != nullptr ? tagged : first;
}

// Every canvas asks for it every frame, so the walk runs again only after the scene changed.
Camera* Camera::Main(const Runtime& runtime) {
    const SceneManager& scenes = runtime.Scenes();
    SceneManager::CachedFind& cached = scenes.MainCameraFind();
    // A remembered null is a hit too: a scene without a camera isn't walked again until its
    // structure changes.
    if (cached.valid && cached.version == scenes.StructureVersion()) {
        return static_cast<Camera*>(cached.found.Get());
    }
    Camera* found = FindMain(runtime);
    cached = {scenes.StructureVersion(), true, Handle<Component>(found)};
    return found;
}

}  // namespace engine
