#pragma once

#include <string>

#include "engine/ui/ImmediateGui.h"

// The frame-rate overlay: a small label at the upper left with the smoothed frame time and the
// frames per second. Kept once for the run (the keep-one rule runs when it starts). A frame time
// of 0 (nothing measured yet) reads as 0 fps, and a screen too small for a label draws none.
class FPS : public engine::ui::GuiComponent {
public:
    static constexpr double smoothing = 0.1;

    // The smoothed real frame time in seconds.
    double deltaTime = 0.0;

    [[nodiscard]] static FPS* Instance();

    // "16.7 ms (60 fps)".
    [[nodiscard]] std::string Text() const;

    void OnGui(engine::ui::ImmediateGui& gui) override;

protected:
    void Start() override;
    void Update() override;
};
