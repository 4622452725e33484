#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace backends::sdl {

struct TextureCloser {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureCloser>;

// Atlas pictures (atlases/<atlas>.png under the asset folder) decoded by SDL_image on first use
// and kept as textures of one renderer. A picture that cannot be loaded is reported once and then
// drawn as nothing.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetFolder);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    [[nodiscard]] SDL_Texture* Atlas(const std::string& atlas);

private:
    SDL_Renderer* renderer_;
    std::filesystem::path assetFolder_;
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace backends::sdl
