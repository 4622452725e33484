#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasScaler.h"

// Makes canvases on screens less than twice as tall as wide follow the screen's height; taller
// screens keep the scaler as the scene set it. Decided once, when it wakes.
class CanvasRatioController : public engine::Component {
public:
    // Scene data: the scaler of its canvas.
    engine::Handle<engine::ui::CanvasScaler> scaler;

protected:
    void Wake() override;
};
