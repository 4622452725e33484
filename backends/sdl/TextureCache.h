#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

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
};

}  // namespace backends::sdl
