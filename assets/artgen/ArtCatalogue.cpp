/*
 * Declares four atlases, filling each before the next is added, then checks sprite names across
 * all of them.
 */
#include "assets/artgen/ArtCatalogue.h"

#include <set>
#include <stdexcept>
#include <string>

#include "assets/artgen/CardArt.h"
#include "assets/artgen/FlagArt.h"
#include "assets/artgen/MenuArt.h"
#include "assets/artgen/TableArt.h"

namespace zumbra::artgen {

std::vector<AtlasBuilder> BuildArtCatalogue() {
    std::vector<AtlasBuilder> atlases;
    atlases.emplace_back("cards", 2048);
    // The reference is used at once, since adding another builder may reallocate the vector and
    // invalidate it.
    AddCardArt(atlases.back());
    atlases.emplace_back("table", 2048);
    AddTableArt(atlases.back());
    atlases.emplace_back("menu", 2048);
    AddMenuArt(atlases.back());
    atlases.emplace_back("flags", 1024);
    AddFlagArt(atlases.back());

    std::set<std::string> names;
    for (const AtlasBuilder& atlas : atlases) {
        for (const SpriteSpec& sprite : atlas.Sprites()) {
            // Each builder already refuses repeats of its own, so a failed insert means two
            // atlases share the name.
            if (!names.insert(sprite.name).second) {
                throw std::invalid_argument("sprite " + sprite.name + " is declared twice");
            }
        }
    }
    return atlases;
}

}  // namespace zumbra::artgen
