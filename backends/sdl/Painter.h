#pragma once

#include <filesystem>
#include <memory>

#include "backends/sdl/ScaledCopies.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureCache.h"
#include "platform/video/DrawList.h"

namespace backends::sdl {

class BlitPlan;

// Replays draw lists onto one SDL renderer; the window and the offscreen renderer share it, so a
// screenshot shows exactly what the window shows. For SDL's software renderer a frame is planned
// first (BlitPlan) and drawn from copies at the drawn size, so only what shows is drawn.
class Painter {
public:
    Painter(SDL_Renderer* renderer, SdlFonts& fonts, const std::filesystem::path& assetFolder);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears to the list's background and draws every command; does not present.
    void Paint(const platform::DrawList& list);

private:
    void Draw(const platform::SpriteCommand& command);
    void Draw(const platform::FillCommand& command);
    void Draw(const platform::TextCommand& command);
    void Draw(const platform::ClipCommand& command);
    void Plan(const platform::SpriteCommand& command);
    void Plan(const platform::FillCommand& command);
    void Plan(const platform::TextCommand& command);
    void Plan(const platform::ClipCommand& command);

    SDL_Renderer* renderer_;
    bool software_;
    TextureCache textures_;
    TextCache texts_;
    ScaledCopies scaled_;
    std::unique_ptr<BlitPlan> plan_;  // software renderer only
};

}  // namespace backends::sdl
