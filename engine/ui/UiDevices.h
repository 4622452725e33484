#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/video/OnScreenKeyboard.h"
#include "platform/video/Renderer.h"
#include "platform/video/TextMeasurer.h"

namespace engine::ui {

// The keyboard of runs without a window: remembers what it was asked to open with, so tests and
// scripts can check it; typing reaches the focused field through the input routing.
class RecordingKeyboard final : public platform::OnScreenKeyboard {
public:
    void Open(const platform::KeyboardRequest& request) override;
    void Close() override { open_ = false; }
    [[nodiscard]] bool IsOpen() const override { return open_; }

    [[nodiscard]] const std::vector<platform::KeyboardRequest>& Requests() const {
        return requests_;
    }

private:
    std::vector<platform::KeyboardRequest> requests_;
    bool open_ = false;
};

// The devices the UI draws, measures and types with, in the runtime's registry
// (runtime.Get<UiDevices>()). The app installs the window's; missing ones fall back to the
// approximate measurer, the recording keyboard and no drawing at all.
class UiDevices {
public:
    UiDevices() = default;
    UiDevices(const UiDevices&) = delete;
    UiDevices& operator=(const UiDevices&) = delete;

    void SetMeasurer(std::shared_ptr<platform::TextMeasurer> measurer);
    void SetKeyboard(std::shared_ptr<platform::OnScreenKeyboard> keyboard);
    void SetRenderer(std::shared_ptr<platform::Renderer> renderer) {
        renderer_ = std::move(renderer);
    }

    [[nodiscard]] platform::TextMeasurer& Measurer();
    [[nodiscard]] platform::OnScreenKeyboard& Keyboard();
    // Null while nothing is to be drawn.
    [[nodiscard]] platform::Renderer* Renderer() const { return renderer_.get(); }

private:
    std::shared_ptr<platform::TextMeasurer> measurer_;
    std::shared_ptr<platform::OnScreenKeyboard> keyboard_;
    std::shared_ptr<platform::Renderer> renderer_;
};

}  // namespace engine::ui
