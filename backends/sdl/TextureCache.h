#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backends/sdl/AlphaPieces.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace backends::sdl {

struct TextureCloser {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureCloser>;

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// Atlas pictures (atlases/<atlas>.png under the asset folder) decoded by SDL_image on first use
// and kept as textures of one renderer. A picture that cannot be loaded is reported once and then
// drawn as nothing. The decoded pixels (ARGB8888) stay too, so parts drawn far smaller than they
// are can be filtered down on the CPU; textures cannot be read back cheaply.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetFolder);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    [[nodiscard]] SDL_Texture* Atlas(const std::string& atlas);
    // The pixels of a texture `Atlas` returned; null for any other texture.
    [[nodiscard]] const SDL_Surface* Pixels(const SDL_Texture* texture) const;
    // The alpha pieces of `part` of a texture `Atlas` returned, cut on first use; null for any
    // other texture.
    [[nodiscard]] const std::vector<AlphaPiece>* Pieces(const SDL_Texture* texture,
                                                        const SDL_Rect& part);

private:
    struct Picture {
        TexturePtr texture;
        SurfacePtr pixels;
    };

    [[nodiscard]] Picture Load(const std::filesystem::path& file) const;

    SDL_Renderer* renderer_;
    std::filesystem::path assetFolder_;
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<const SDL_Texture*, const SDL_Surface*> pixels_;
    std::map<std::tuple<const SDL_Texture*, int, int, int, int>, std::vector<AlphaPiece>> pieces_;
};

}  // namespace backends::sdl
