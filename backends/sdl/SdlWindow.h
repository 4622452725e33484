#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/WindowRenderer.h"
#include "platform/video/VideoDevice.h"

struct SDL_Window;
union SDL_Event;

namespace backends::sdl {

struct WindowOptions {
    std::string title = "Zumbra";
    int width = 540;
    int height = 960;
    bool preferAccelerated = true;
    bool fullscreen = false;
    std::filesystem::path assetFolder;
};

// Thrown when no display is there to open a window on.
class NoDisplay : public std::runtime_error {
public:
    NoDisplay() : std::runtime_error("no display found; --headless runs without one") {}
};

// The app's window: a resizable portrait window whose mouse and first touch are the one pointer,
// whose typing goes to the focused text field, and whose focus and minimising are reported as
// window events. Main thread only.
class SdlWindow final : public platform::VideoDevice, private platform::OnScreenKeyboard {
public:
    // Throws NoDisplay without a display, std::runtime_error with SDL's reason when the window
    // cannot be made.
    SdlWindow(const WindowOptions& options, FontFiles fonts);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Whether the environment names a display (X11 or Wayland) or an SDL video driver; checked
    // before SDL starts, so that a run without one says so plainly instead of probing.
    [[nodiscard]] static bool DisplayNamed();

    void PollEvents(std::vector<platform::InputEvent>& out) override;
    [[nodiscard]] platform::Renderer& GetRenderer() override { return *renderer_; }
    [[nodiscard]] platform::TextMeasurer& Measurer() override { return fonts_; }
    [[nodiscard]] platform::OnScreenKeyboard& Keyboard() override { return *this; }

    [[nodiscard]] SdlFonts& Fonts() { return fonts_; }
    [[nodiscard]] WindowRenderer& Renderer() { return *renderer_; }

private:
    void Open(const platform::KeyboardRequest& request) override;
    void Close() override;
    [[nodiscard]] bool IsOpen() const override { return keyboardOpen_; }

    void Translate(const SDL_Event& event, std::vector<platform::InputEvent>& out);
    void TranslateKey(const SDL_Event& event, std::vector<platform::InputEvent>& out) const;
    void TranslateWindow(const SDL_Event& event, std::vector<platform::InputEvent>& out);

    SdlLibrary library_{SdlLibrary::Video | SdlLibrary::Events};
    SdlFonts fonts_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowRenderer> renderer_;
    std::optional<std::int64_t> activeFinger_;
    bool keyboardOpen_ = false;
};

}  // namespace backends::sdl
