/*
 * Makes and caches pre-scaled copies, keyed by texture pointer, source rectangle and drawn size.
 * Get answers from the cache or has Make build the copy, either averaged from known pixels or
 * rendered through a target texture; alpha pieces are cut with the averaged kind and later, on
 * demand, for the rendered kind. Get stamps each copy it returns with the frame counter that
 * EndFrame advances and evicts by. Entries leave only in EndFrame, so a Found stays usable until
 * then.
 */
#include "backends/sdl/ScaledCopies.h"

#include <SDL.h>

#include <functional>

#include "backends/sdl/AreaShrink.h"

namespace backends::sdl {

// Multiplying between fields makes their order count, so swapping x and y gives another hash.
// Equality compares every field, so a collision costs time but cannot return the wrong copy.
std::size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>{}(key.texture);
    for (const int part : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        hash = hash * 1000003U ^ std::hash<int>{}(part);
    }
    return hash;
}

// Neither side may grow and at least one must be halved or more: 100×100 to 50×80 qualifies, 51×51
// does not, nor does 40×120, which grows in height.
bool ScaledCopies::ShrinksFar(const SDL_Rect& source, int width, int height) {
    return width <= source.w && height <= source.h &&
           (width * 2 <= source.w || height * 2 <= source.h);
}

ScaledCopies::Found ScaledCopies::Get(SDL_Texture* texture, const SDL_Surface* pixels,
                                      const SDL_Rect& source, int width, int height,
                                      bool withPieces) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return {};
    }
    const Key key{texture, source.x, source.y, source.w, source.h, width, height};
    auto found = copies_.find(key);
    if (found == copies_.end()) {
        // A full cache still serves the copies it has; new ones are refused until EndFrame makes
        // room.
        if (copies_.size() >= kMaxCopies) {
            return {};
        }
        Copy made = Make(texture, pixels, source, width, height);
        if (!made.texture) {
            return {};
        }
        found = copies_.emplace(key, std::move(made)).first;
    }
    Copy& copy = found->second;
    copy.lastUsed = frame_;
    // Null pieces tell the caller that no cut was asked for or made, which differs from an empty
    // list.
    if (!cutByAlpha_ || !withPieces) {
        return {copy.texture.get(), nullptr};
    }
    if (!copy.cut) {
        Cut(copy, width, height);
    }
    return {copy.texture.get(), &copy.pieces};
}

ScaledCopies::Copy ScaledCopies::Make(SDL_Texture* texture, const SDL_Surface* pixels,
                                      const SDL_Rect& source, int width, int height) const {
    if (pixels != nullptr && ShrinksFar(source, width, height)) {
        // Averaging can fail, and then the rendered copy below stands in.
        if (Copy averaged = Averaged(*pixels, source, width, height); averaged.texture) {
            return averaged;
        }
    }
    return Rendered(texture, source, width, height);
}

ScaledCopies::Copy ScaledCopies::Averaged(const SDL_Surface& pixels, const SDL_Rect& source,
                                          int width, int height) const {
    const SurfacePtr shrunk = ShrinkByArea(pixels, source, width, height);
    if (!shrunk) {
        return {};
    }
    Copy copy;
    copy.texture.reset(SDL_CreateTextureFromSurface(renderer_, shrunk.get()));
    if (!copy.texture) {
        return {};
    }
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
    // The pixels are at hand here, so cutting now saves Cut from reading them back from the
    // renderer later.
    if (cutByAlpha_) {
        copy.pieces = CutByAlpha(*shrunk, {0, 0, width, height});
        copy.cut = true;
    }
    return copy;
}

void ScaledCopies::Cut(Copy& copy, int width, int height) const {
    // Set before the attempt, so a failed read is not repeated on each draw.
    copy.cut = true;
    const SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool read = pixels && SDL_SetRenderTarget(renderer_, copy.texture.get()) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels->pixels, pixels->pitch) == 0;
    // Runs whether or not the read worked, because the caller may be in the middle of drawing to
    // its own target.
    SDL_SetRenderTarget(renderer_, target);
    // Without the pixels nothing is known of them: the whole copy is blended.
    copy.pieces = read ? CutByAlpha(*pixels, {0, 0, width, height})
                       : std::vector<AlphaPiece>{{{0, 0, width, height}, false}};
}

ScaledCopies::Copy ScaledCopies::Rendered(SDL_Texture* texture, const SDL_Rect& source, int width,
                                          int height) const {
    Copy made;
    made.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* copy = made.texture.get();
    if (copy == nullptr) {
        return made;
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
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Without blending, colour and alpha are copied as they are. Blending onto the cleared target
    // would already multiply colour by alpha, and drawing the copy would do so again, darkening
    // soft edges. The neutral tint keeps the copy usable for draws of any colour.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    // The source texture is shared with other draws, so its own blend mode and tint are put back.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer_, target);
    // The draw blend mode is left at blend whatever it was before, and the draw colour stays
    // transparent black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return made;
}

void ScaledCopies::EndFrame() {
    ++frame_;
    // Full: keep only what the last frame drew. Otherwise sweep now and then.
    const std::uint64_t keep = copies_.size() >= kMaxCopies ? 1 : kKeepFrames;
    if (keep == kKeepFrames && frame_ % kKeepFrames != 0) {
        return;
    }
    // When full, with frame_ just raised to 11, a copy drawn in frame 10 has age 1 and stays,
    // while one from frame 9 has age 2 and goes. In a regular sweep at 240, a copy last drawn at
    // 119 goes and one from 120 stays.
    std::erase_if(copies_,
                  [this, keep](const auto& item) { return frame_ - item.second.lastUsed > keep; });
}

}  // namespace backends::sdl
