#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasScaler.h"

// Makes canvases on screens less than twice as tall as wide follow the screen's height; taller
// screens keep the scaler as the scene set it. Decided when it wakes, and again whenever the
// screen changes its size (a window being resized), from the scene's own setting.
class CanvasRatioController : public engine::Cloneable<CanvasRatioController> {
public:
    // Scene data: the scaler of its canvas.
    engine::Handle<engine::ui::CanvasScaler> scaler;

protected:
    void Wake() override;
    void Update() override;

private:
    void Apply();

    float sceneMatch_ = 0.0F;
    int width_ = 0;
    int height_ = 0;
};
