#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/video/Geometry.h"
#include "platform/video/TextMeasurer.h"
#include "platform/video/TextStyle.h"

// Plain-text layout as pure functions of the text, the settings, the box and a measurer.
// Coordinates are pixels relative to the box's top-left corner, y downwards.
namespace engine::ui::text {

struct Settings {
    platform::FontStyle style = platform::FontStyle::Regular;
    int pixelSize = 14;
    platform::TextAlignment alignment = platform::TextAlignment::UpperLeft;
    bool wrap = true;
    // Best fit: the largest size from bestFitMinSize to bestFitMaxSize whose lines fit the box
    // (the smallest when none does); pixelSize is then ignored.
    bool bestFit = false;
    int bestFitMinSize = 2;
    int bestFitMaxSize = 40;
};

struct Line {
    std::string utf8;
    platform::Point origin;  // top-left of the line
    float width = 0.0f;
};

struct Layout {
    int pixelSize = 0;
    float lineHeight = 0.0f;
    std::vector<Line> lines;
    platform::Size extent;  // widest line × lines × line height
    bool fits = true;       // every line within the box width, and all within its height
};

// Breaks `text` into lines no wider than `maxWidth`: at '\n' always; with `wrap`, also greedily
// at spaces, and inside a word that alone is wider than the box.
[[nodiscard]] std::vector<std::string> BreakLines(std::string_view text, platform::FontStyle style,
                                                  int pixelSize, float maxWidth, bool wrap,
                                                  platform::TextMeasurer& measurer);

// Right and centre alignment place a line by its width without trailing blanks.
[[nodiscard]] Layout LayOut(std::string_view text, const Settings& settings, platform::Size box,
                            platform::TextMeasurer& measurer);

}  // namespace engine::ui::text
