#include "assets/artgen/ArtCatalogue.h"

#include <set>
#include <stdexcept>
#include <string>

#include "assets/artgen/CardArt.h"

namespace zumbra::artgen {

std::vector<AtlasBuilder> BuildArtCatalogue() {
    std::vector<AtlasBuilder> atlases;
    atlases.emplace_back("cards", 2048);
    AddCardArt(atlases.back());

    std::set<std::string> names;
    for (const AtlasBuilder& atlas : atlases) {
        for (const SpriteSpec& sprite : atlas.Sprites()) {
            if (!names.insert(sprite.name).second) {
                throw std::invalid_argument("sprite " + sprite.name + " is declared twice");
            }
        }
    }
    return atlases;
}

}  // namespace zumbra::artgen
