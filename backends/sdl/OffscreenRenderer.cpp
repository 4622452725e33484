/*
 * Ties a memory surface, a software renderer drawing into it and a Painter together. Render paints
 * a whole list and flushes it, after which SavePng and PixelAt read the finished frame straight
 * from the surface.
 */
#include "backends/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "backends/sdl/SdlLibrary.h"

namespace backends::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height, SdlFonts& fonts,
                                     const std::filesystem::path& assetFolder) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("offscreen picture needs a positive size");
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        throw std::runtime_error("cannot make an offscreen picture: " + LastError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make a software renderer: " + LastError());
    }
    painter_ = std::make_unique<Painter>(renderer_, fonts, assetFolder);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Reverse order of creation: the painter's caches were made with the renderer, and the
    // renderer draws into the surface.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

platform::Size OffscreenRenderer::OutputSize() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

void OffscreenRenderer::Render(const platform::DrawList& list) {
    painter_->Paint(list);
    // SDL may queue draw commands; the flush carries them out before the pixels are read.
    SDL_RenderFlush(renderer_);
}

std::optional<std::string> OffscreenRenderer::SavePng(const std::filesystem::path& file) {
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}

std::uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    // The pitch counts bytes and may exceed the pixels of a row, so rows are stepped in bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(row) + x;
    return *pixel;
}

}  // namespace backends::sdl
