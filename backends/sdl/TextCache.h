#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/TextureCache.h"

namespace backends::sdl {

// Rendered text lines as white textures of one renderer, keyed by face, size and text, tinted
// when drawn. Labels mostly show the same text frame after frame, so a line is rasterised once
// and reused; lines unused for a while are dropped so changing texts (clocks, counters) do not
// pile up.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, SdlFonts& fonts);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    [[nodiscard]] Entry Line(std::string_view utf8, platform::FontStyle style, int pixelSize);

    // Called once per drawn frame; drops lines not drawn in the last `kKeepFrames` frames.
    void EndFrame();

    [[nodiscard]] std::size_t Size() const { return lines_.size(); }

private:
    static constexpr std::uint64_t kKeepFrames = 120;

    struct Cached {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::unordered_map<std::string, Cached> lines_;
    std::uint64_t frame_ = 0;
};

}  // namespace backends::sdl
