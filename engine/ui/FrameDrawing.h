#pragma once

#include "engine/FrameDrawer.h"
#include "platform/video/DrawList.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

// Fills a draw list with the runtime's current frame: the main camera's background, then the
// sprites and the camera and world canvases sorted together by sorting layer, order and
// hierarchy order, then the overlay canvases by sorting order, then the immediate GUI pass.
// Layout groups run first. Used by the window's draw step and by screenshots alike.
void BuildFrame(Runtime& runtime, platform::DrawList& list);

// Frame step 8: lays out the UI every frame; builds and renders a frame when the UiDevices
// have a renderer.
class UiFrameDrawer final : public FrameDrawer {
public:
    void DrawFrame(Runtime& runtime) override;

private:
    platform::DrawList list_;
};

// Installs the UI into a runtime: the input seam (UiLayer) and the draw step (FrameDrawer).
// Call once after making the runtime; the devices (renderer, measurer, keyboard) can be set
// on runtime.Get<UiDevices>() before or after.
void InstallUi(Runtime& runtime);

}  // namespace engine::ui
