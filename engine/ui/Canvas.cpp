/*
 * Fits a canvas's rectangle and transform to the screen or the main camera's view, and converts
 * points between its world space, the screen and the window. Refresh() does the fitting from the
 * current screen size, scale factor and camera, so conversions through the transform are right
 * only after it has run. Setters that affect sorting report a change only when the value really
 * differs.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

Vector2 ScreenSize(Runtime& runtime) {
    const Screen& screen = runtime.Screen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

void Canvas::SetMode(RenderMode mode) {
    if (mode_ != mode) {
        mode_ = mode;
        // Moves the structure version, without which the remembered draw orders would keep this
        // canvas in its old group.
        NoteDrawOrderChange();
    }
    Refresh();
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ != order) {
        sortingOrder_ = order;
        NoteDrawOrderChange();
    }
}

void Canvas::SetSortingLayer(std::string layer) {
    if (sortingLayer_ != layer) {
        sortingLayer_ = std::move(layer);
        NoteDrawOrderChange();
    }
}

float Canvas::ScaleFactor() const {
    const auto* scaler = Owner().GetComponent<CanvasScaler>();
    return scaler == nullptr ? 1.0f : scaler->FactorFor(ScreenSize(GetRuntime()));
}

Camera* Canvas::ViewCamera() const {
    return Camera::Main(GetRuntime());
}

void Canvas::Refresh() {
    if (mode_ != RenderMode::ScreenOverlay) {
        camera_ = Camera::Main(GetRuntime());
    }
    // A world canvas keeps the rectangle and transform that scene data gave it.
    if (mode_ == RenderMode::World) {
        return;
    }
    auto* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Vector2 screen = ScreenSize(GetRuntime());
    const float factor = ScaleFactor();
    Transform& transform = Owner().Transform();
    float unitsPerPixel = 1.0f;
    // These are the overlay values, which also stay in use for a camera canvas while there is no
    // main camera.
    Vector2 centre = screen * 0.5f;
    if (mode_ == RenderMode::ScreenCamera) {
        if (Camera* camera = ViewCamera()) {
            unitsPerPixel = camera->UnitsPerPixel();
            centre = camera->Owner().Transform().Position().XY();
        }
    }
    // The size is divided by the factor and the scale multiplied by it, so the two cancel out: a
    // 540 × 960 screen at factor 0.5 gives a 1080 × 1920 rectangle scaled by 0.5, again covering
    // 540 × 960.
    const Vector2 size = screen * (1.0f / factor);
    // Refresh runs many times a frame, so layout, scale and position are each written only when
    // they differ.
    if (rect->AnchorMin() != Vector2{0.5f, 0.5f} || rect->AnchorMax() != Vector2{0.5f, 0.5f} ||
        rect->Pivot() != Vector2{0.5f, 0.5f} || rect->SizeDelta() != size) {
        rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    }
    const float scale = factor * unitsPerPixel;
    if (transform.LocalScale() != Vector3{scale, scale, 1.0f}) {
        transform.SetLocalScale({scale, scale, 1.0f});
    }
    // Only x and y follow the centre; the depth set on the transform is kept.
    const Vector3 position{centre.x, centre.y, transform.Position().z};
    if (transform.Position() != position) {
        transform.SetPosition(position);
    }
}

Vector2 Canvas::ToScreen(Vector3 world) const {
    if (mode_ == RenderMode::ScreenOverlay) {
        return world.XY();
    }
    Camera* camera = ViewCamera();
    return camera == nullptr ? world.XY() : camera->WorldToScreen(world);
}

platform::Point Canvas::ToWindow(Vector3 world) const {
    return GetRuntime().Screen().ToWindow(ToScreen(world));
}

Vector3 Canvas::FromScreen(Vector2 screen) const {
    if (mode_ == RenderMode::ScreenOverlay) {
        return {screen.x, screen.y, 0.0f};
    }
    Camera* camera = ViewCamera();
    return camera == nullptr ? Vector3{screen.x, screen.y, 0.0f} : camera->ScreenToWorld(screen);
}

Canvas* Canvas::Of(const GameObject& object) {
    // The walk goes on to the top and each enabled canvas replaces the one before, so a nested
    // canvas yields to its outermost enabled ancestor.
    Canvas* root = nullptr;
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            root = canvas;
        }
    }
    return root;
}

}  // namespace engine::ui
