/*
 * Loads each atlas PNG once into a texture and an ARGB8888 surface, then answers lookups from
 * maps. pictures_ owns both objects, while pixels_ and pieces_ are keyed by the raw texture
 * pointer. Those keys stay valid because no entry of pictures_ is removed while the cache lives.
 */
#include "backends/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace backends::sdl {

void TextureCloser::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SurfaceCloser::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetFolder)
    : renderer_(renderer), assetFolder_(std::move(assetFolder)) {}

SDL_Texture* TextureCache::Atlas(const std::string& atlas) {
    if (auto found = pictures_.find(atlas); found != pictures_.end()) {
        return found->second.texture.get();
    }
    Picture picture = Load(assetFolder_ / "atlases" / (atlas + ".png"));
    SDL_Texture* texture = picture.texture.get();
    // A failed load gets no pixels_ entry but is still stored in pictures_ below, so the file is
    // tried and reported once.
    if (texture != nullptr) {
        // The raw surface pointer survives the move below, since moving a unique_ptr leaves its
        // pointee in place.
        pixels_.emplace(texture, picture.pixels.get());
    }
    pictures_.emplace(atlas, std::move(picture));
    return texture;
}

const SDL_Surface* TextureCache::Pixels(const SDL_Texture* texture) const {
    const auto found = pixels_.find(texture);
    return found == pixels_.end() ? nullptr : found->second;
}

const std::vector<AlphaPiece>* TextureCache::Pieces(const SDL_Texture* texture,
                                                    const SDL_Rect& part) {
    const SDL_Surface* pixels = Pixels(texture);
    if (pixels == nullptr) {
        return nullptr;
    }
    const auto key = std::make_tuple(texture, part.x, part.y, part.w, part.h);
    auto found = pieces_.find(key);
    if (found == pieces_.end()) {
        // Each distinct rectangle is cut once; std::map nodes do not move, so pointers returned
        // earlier survive later insertions.
        found = pieces_.emplace(key, CutByAlpha(*pixels, {part.x, part.y, part.w, part.h})).first;
    }
    return &found->second;
}

TextureCache::Picture TextureCache::Load(const std::filesystem::path& file) const {
    Picture picture;
    const SurfacePtr decoded(IMG_Load(file.c_str()));
    if (decoded) {
        picture.pixels.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (picture.pixels) {
        picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.pixels.get()));
    }
    // A failed decode, conversion or upload all end here, because each step runs only if the one
    // before it succeeded.
    if (!picture.texture) {
        spdlog::error("cannot load atlas picture {}: {}", file.string(), SDL_GetError());
        picture.pixels.reset();
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    return picture;
}

}  // namespace backends::sdl
