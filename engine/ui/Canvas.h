#pragma once

#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "platform/video/Geometry.h"

namespace engine::ui {

class RectTransform;

// The root of a tree of UI objects, on an object that has a RectTransform. Three modes:
// - ScreenOverlay: covers the screen; world space of its tree is engine screen pixels. Drawn
//   after everything else, canvases in ascending sorting order.
// - ScreenCamera: covers the main camera's view, placed in the world in front of it; drawn
//   among the sprites by sorting layer and order.
// - World: a rectangle in the world placed by scene data; drawn among the sprites like
//   ScreenCamera.
// For the two screen modes the canvas drives its own rectangle (size = screen / scale factor)
// and transform (scale = scale factor, or factor × world units per pixel); Refresh() applies
// the current screen and camera, and runs whenever the canvas becomes active, each frame in the
// update step, and before drawing and hit-testing.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenOverlay, ScreenCamera, World };

    [[nodiscard]] RenderMode Mode() const { return mode_; }
    void SetMode(RenderMode mode);
    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    [[nodiscard]] const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::string layer);

    // Screen pixels per canvas unit (the scaler's factor, 1 without a scaler).
    [[nodiscard]] float ScaleFactor() const;
    void Refresh();

    // Window pixels (top-left origin) of a point of this canvas's world space.
    [[nodiscard]] platform::Point ToWindow(Vector3 world) const;
    // Engine screen pixels of a point of this canvas's world space.
    [[nodiscard]] Vector2 ToScreen(Vector3 world) const;
    // The point of this canvas's world space (on its plane) under an engine screen point.
    [[nodiscard]] Vector3 FromScreen(Vector2 screen) const;

    // The root canvas of an object's tree: the farthest enabled canvas among it and its
    // ancestors; null for objects outside any canvas.
    [[nodiscard]] static Canvas* Of(const GameObject& object);

protected:
    void BecameActive() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    [[nodiscard]] Camera* ViewCamera() const;

    // The main camera as of the last Refresh: looking it up walks the scene, and every corner of
    // every graphic of a camera or world canvas goes through it.
    mutable Handle<Camera> camera_;

    RenderMode mode_ = RenderMode::ScreenOverlay;
    int sortingOrder_ = 0;
    std::string sortingLayer_{"Default"};
};

}  // namespace engine::ui
