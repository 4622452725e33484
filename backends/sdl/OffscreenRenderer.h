#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/Painter.h"
#include "platform/video/Renderer.h"

struct SDL_Surface;

namespace backends::sdl {

// Draws into a picture in memory with SDL's software renderer: no window and no display are
// needed (SDL_VIDEODRIVER=dummy is enough), which is what screenshots of headless runs use.
class OffscreenRenderer final : public platform::CapturingRenderer {
public:
    // Throws std::runtime_error when SDL cannot make the picture or its renderer.
    OffscreenRenderer(int width, int height, SdlFonts& fonts,
                      const std::filesystem::path& assetFolder);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    [[nodiscard]] platform::Size OutputSize() const override;
    void Render(const platform::DrawList& list) override;
    [[nodiscard]] std::optional<std::string> SavePng(const std::filesystem::path& file) override;

    // Pixel of the last frame as 0xAARRGGBB; tests read single pixels without a file.
    [[nodiscard]] std::uint32_t PixelAt(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace backends::sdl
