#pragma once

#include "platform/video/TextMeasurer.h"

namespace engine::ui {

// The measurer of runs without fonts (headless, tests): every character is half the pixel size
// wide (bold a tenth wider) and lines are 1.2 sizes apart, so layouts are predictable.
class ApproximateMeasurer final : public platform::TextMeasurer {
public:
    [[nodiscard]] float LineWidth(std::string_view utf8, platform::FontStyle style,
                                  int pixelSize) override;
    [[nodiscard]] float LineHeight(platform::FontStyle style, int pixelSize) override;
};

}  // namespace engine::ui
