#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/Painter.h"
#include "platform/video/DrawList.h"
#include "platform/video/Renderer.h"

struct SDL_Window;

namespace backends::sdl {

// Draws into a window with SDL_Renderer: accelerated when a GPU path exists and wanted, SDL's
// software renderer otherwise, also when the "accelerated" path is itself a software rasteriser
// (llvmpipe and the like), which spends many threads and much memory for no gain. A frame equal
// to the one on screen is neither drawn nor presented again until the window asks for a redraw.
class WindowRenderer final : public platform::Renderer {
public:
    // Throws std::runtime_error when no renderer at all can be made for the window.
    WindowRenderer(SDL_Window* window, bool preferAccelerated, SdlFonts& fonts,
                   const std::filesystem::path& assetFolder);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    [[nodiscard]] platform::Size OutputSize() const override;
    // Draws and presents, unless the frame is the one already shown.
    void Render(const platform::DrawList& list) override;
    // The window's contents were lost or resized: the next frame is drawn whatever it holds.
    void Invalidate() { shown_.reset(); }

    [[nodiscard]] bool Accelerated() const { return accelerated_; }
    [[nodiscard]] const std::string& Name() const { return name_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<platform::DrawList> shown_;
    bool accelerated_ = false;
    std::string name_;
};

}  // namespace backends::sdl
