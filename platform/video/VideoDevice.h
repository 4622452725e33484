#pragma once

#include <vector>

#include "platform/video/InputEvent.h"
#include "platform/video/OnScreenKeyboard.h"
#include "platform/video/Renderer.h"
#include "platform/video/TextMeasurer.h"

namespace platform {

// A window with its renderer, text measurer, keyboard and event source. Main thread only.
class VideoDevice {
public:
    virtual ~VideoDevice() = default;

    // Appends what happened since the last call, oldest first.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;

    [[nodiscard]] virtual Renderer& GetRenderer() = 0;
    [[nodiscard]] virtual TextMeasurer& Measurer() = 0;
    [[nodiscard]] virtual OnScreenKeyboard& Keyboard() = 0;
};

}  // namespace platform
