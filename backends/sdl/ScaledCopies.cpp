#include "backends/sdl/ScaledCopies.h"

#include <SDL.h>

#include <functional>

#include "backends/sdl/AreaShrink.h"

namespace backends::sdl {

std::size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>{}(key.texture);
    for (const int part : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        hash = hash * 1000003U ^ std::hash<int>{}(part);
    }
    return hash;
}

bool ScaledCopies::ShrinksFar(const SDL_Rect& source, int width, int height) {
    return width <= source.w && height <= source.h &&
           (width * 2 <= source.w || height * 2 <= source.h);
}

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, const SDL_Surface* pixels,
                               const SDL_Rect& source, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    const Key key{texture, source.x, source.y, source.w, source.h, width, height};
    if (auto found = copies_.find(key); found != copies_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.get();
    }
    if (copies_.size() >= kMaxCopies) {
        return nullptr;
    }
    TexturePtr made = Make(texture, pixels, source, width, height);
    SDL_Texture* copy = made.get();
    if (copy != nullptr) {
        copies_.emplace(key, Copy{std::move(made), frame_});
    }
    return copy;
}

TexturePtr ScaledCopies::Make(SDL_Texture* texture, const SDL_Surface* pixels,
                              const SDL_Rect& source, int width, int height) const {
    if (pixels != nullptr && ShrinksFar(source, width, height)) {
        if (TexturePtr averaged = Averaged(*pixels, source, width, height)) {
            return averaged;
        }
    }
    return Rendered(texture, source, width, height);
}

TexturePtr ScaledCopies::Averaged(const SDL_Surface& pixels, const SDL_Rect& source, int width,
                                  int height) const {
    const SurfacePtr shrunk = ShrinkByArea(pixels, source, width, height);
    if (!shrunk) {
        return nullptr;
    }
    TexturePtr copy(SDL_CreateTextureFromSurface(renderer_, shrunk.get()));
    if (copy) {
        SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    }
    return copy;
}

TexturePtr ScaledCopies::Rendered(SDL_Texture* texture, const SDL_Rect& source, int width,
                                  int height) const {
    TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      width, height));
    if (!copy) {
        return copy;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

void ScaledCopies::EndFrame() {
    ++frame_;
    // Full: keep only what the last frame drew. Otherwise sweep now and then.
    const std::uint64_t keep = copies_.size() >= kMaxCopies ? 1 : kKeepFrames;
    if (keep == kKeepFrames && frame_ % kKeepFrames != 0) {
        return;
    }
    std::erase_if(copies_,
                  [this, keep](const auto& item) { return frame_ - item.second.lastUsed > keep; });
}

}  // namespace backends::sdl
