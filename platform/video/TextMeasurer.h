#pragma once

#include <string_view>

#include "platform/video/TextStyle.h"

namespace platform {

// Measures single lines of plain UTF-8 text in pixels. Text layout asks it for every candidate
// line, so the drawing side and the layout agree on what fits. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Advance width of one line (no line breaks inside) at the given pixel size.
    [[nodiscard]] virtual float LineWidth(std::string_view utf8, FontStyle style,
                                          int pixelSize) = 0;
    // Distance from one baseline to the next at the given pixel size.
    [[nodiscard]] virtual float LineHeight(FontStyle style, int pixelSize) = 0;
};

}  // namespace platform
