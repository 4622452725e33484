/*
 * Lays out one label in window pixels and appends a text command for each non-empty line straight
 * to the frame's draw list, so later labels lie on top of earlier ones.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/ui/TextLayout.h"

namespace engine::ui {

void ImmediateGui::Label(platform::Rect area, std::string_view text, int fontSize, Color colour,
                         platform::TextAlignment alignment, platform::FontStyle style) {
    text::Settings settings;
    settings.style = style;
    settings.pixelSize = fontSize;
    settings.alignment = alignment;
    settings.wrap = true;
    const text::Layout layout = text::LayOut(text, settings, {area.width, area.height}, measurer_);
    // Line origins are relative to the area: with the area at x 10 and a centred line starting at
    // 5, the text is drawn at 15.
    for (const text::Line& line : layout.lines) {
        if (!line.utf8.empty()) {
            list_.commands.emplace_back(
                platform::TextCommand{line.utf8,
                                      {area.x + line.origin.x, area.y + line.origin.y},
                                      style,
                                      layout.pixelSize,
                                      colour});
        }
    }
}

}  // namespace engine::ui
