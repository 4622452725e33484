#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// Every sprite of the loaded atlases, by name (names are unique across atlases). Lives in the
// runtime's registry (runtime.Get<SpriteLibrary>()). Sprites are never removed, so the pointers
// handed out stay valid for the runtime's life.
class SpriteLibrary {
public:
    SpriteLibrary() = default;
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Reads an atlas index: {"image":"<atlas>.png","sprites":[{"name","x","y","w","h",
    // "pivotX","pivotY","pixelsPerUnit"}]}. Returns an error message (and adds nothing) when the
    // text is not a valid index; a sprite name already known is an error too.
    [[nodiscard]] std::optional<std::string> AddIndex(std::string_view atlas,
                                                      std::string_view indexJson);
    // Every atlases/*.json under `assetDir`; returns the errors, one per bad file.
    std::vector<std::string> LoadAtlasFolder(const std::filesystem::path& assetDir);

    // Null when unknown.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;
    [[nodiscard]] std::size_t Count() const { return byName_.size(); }
    [[nodiscard]] const std::vector<std::string>& Atlases() const { return atlases_; }

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> byName_;
    std::vector<std::string> atlases_;
};

}  // namespace engine
