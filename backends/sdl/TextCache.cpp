/*
 * Renders lines of text to white textures and hands out non-owning views of them. Line stamps an
 * entry with the frame count at each use. EndFrame advances that count and periodically destroys
 * entries with old stamps, so an Entry is not for keeping across frames.
 */
#include "backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "backends/sdl/TextLineKey.h"

namespace backends::sdl {

TextCache::TextCache(SDL_Renderer* renderer, SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextCache::Entry TextCache::Line(std::string_view utf8, platform::FontStyle style, int pixelSize) {
    if (utf8.empty()) {
        return {};
    }
    std::string key = TextLineKey(utf8, style, pixelSize);
    if (auto found = lines_.find(key); found != lines_.end()) {
        found->second.lastUsed = frame_;
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    Cached cached;
    cached.lastUsed = frame_;
    // A failed font or render is cached too, with a null texture, so it is not retried until
    // swept.
    if (TTF_Font* font = fonts_.Font(style, pixelSize)) {
        const std::string text(utf8);
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
            if (cached.texture) {
                SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
    }
    // Taken before the move below, which empties cached.texture.
    const Entry entry{cached.texture.get(), cached.width, cached.height};
    lines_.emplace(std::move(key), std::move(cached));
    return entry;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) {
        return;
    }
    // Sweeps run at frames 120, 240 and so on: a line last used at frame 1 survives the first (age
    // 119) and goes at the second (239).
    std::erase_if(lines_,
                  [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace backends::sdl
