#include "backends/sdl/WindowRenderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "backends/sdl/SdlLibrary.h"

namespace backends::sdl {

WindowRenderer::WindowRenderer(SDL_Window* window, bool preferAccelerated, SdlFonts& fonts,
                               const std::filesystem::path& assetFolder) {
    if (preferAccelerated) {
        renderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) {
            spdlog::info("no accelerated renderer ({}); drawing in software", LastError());
        }
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        throw std::runtime_error("cannot make a renderer for the window: " + LastError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0U;
        name_ = info.name != nullptr ? info.name : "";
    }
    painter_ = std::make_unique<Painter>(renderer_, fonts, assetFolder);
}

WindowRenderer::~WindowRenderer() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
}

platform::Size WindowRenderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void WindowRenderer::Render(const platform::DrawList& list) {
    painter_->Paint(list);
    SDL_RenderPresent(renderer_);
}

}  // namespace backends::sdl
