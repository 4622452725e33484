#pragma once

#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "platform/video/DrawList.h"
#include "platform/video/TextMeasurer.h"

namespace engine::ui {

// The immediate GUI pass: after every canvas is drawn, each enabled GuiComponent on an active
// object gets OnGui and draws with it, in window pixels (top-left origin), on top of everything.
// Nothing is kept between frames. Runs only in frames that are drawn.
class ImmediateGui {
public:
    ImmediateGui(platform::DrawList& list, platform::TextMeasurer& measurer)
        : list_(list), measurer_(measurer) {}
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    void Label(platform::Rect area, std::string_view text, int fontSize, Color colour,
               platform::TextAlignment alignment = platform::TextAlignment::UpperLeft,
               platform::FontStyle style = platform::FontStyle::Regular);

private:
    platform::DrawList& list_;
    platform::TextMeasurer& measurer_;
};

// A component with a GUI pass (debug overlays such as a frame-time label).
class GuiComponent : public Component {
public:
    virtual void OnGui(ImmediateGui& gui) = 0;
};

}  // namespace engine::ui
