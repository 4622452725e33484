#include "backends/sdl/WindowRenderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "backends/sdl/SdlLibrary.h"

namespace backends::sdl {
namespace {

// Names Mesa and others give their CPU rasterisers in GL_RENDERER.
bool SoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The GL renderer string of the context an OpenGL-based SDL renderer made current; empty for
// other renderers.
std::string GlRendererName(const SDL_RendererInfo& info) {
    const std::string_view name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Without a GPU device every OpenGL path ends in a CPU rasteriser; not even probing one saves the
// threads and memory it keeps for the rest of the run.
bool GpuDeviceFound() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* MakeAccelerated(SDL_Window* window) {
    if (!GpuDeviceFound()) {
        spdlog::info("no GPU device; drawing with SDL's software renderer");
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        spdlog::info("no accelerated renderer ({}); drawing in software", LastError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const std::string gl = GlRendererName(info);
        if (SoftwareRasteriser(gl)) {
            spdlog::info(
                "the accelerated renderer is {}, a software rasteriser; drawing with "
                "SDL's software renderer instead",
                gl);
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
    }
    return renderer;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Window* window, bool preferAccelerated, SdlFonts& fonts,
                               const std::filesystem::path& assetFolder) {
    if (preferAccelerated) {
        renderer_ = MakeAccelerated(window);
    }
    if (renderer_ == nullptr) {
        // The software renderer draws into the window's own framebuffer, not into a texture of
        // an OpenGL renderer that SDL would otherwise make for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    if (shown_ && *shown_ == list) {
        return;
    }
    painter_->Paint(list);
    SDL_RenderPresent(renderer_);
    if (shown_) {
        *shown_ = list;
    } else {
        shown_ = std::make_unique<platform::DrawList>(list);
    }
}

}  // namespace backends::sdl
