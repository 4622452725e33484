#include "backends/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace backends::sdl {

void TextureCloser::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetFolder)
    : renderer_(renderer), assetFolder_(std::move(assetFolder)) {}

SDL_Texture* TextureCache::Atlas(const std::string& atlas) {
    if (auto found = textures_.find(atlas); found != textures_.end()) {
        return found->second.get();
    }
    const std::filesystem::path file = assetFolder_ / "atlases" / (atlas + ".png");
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture == nullptr) {
        spdlog::error("cannot load atlas picture {}: {}", file.string(), IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return textures_.emplace(atlas, TexturePtr(texture)).first->second.get();
}

}  // namespace backends::sdl
