// Checks the atlases that the build generated into the asset folder.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assets/artgen/ArtCatalogue.h"
#include "assets/artgen/Cairo.h"
#include "assets/artgen/CardArt.h"
#include "assets/artgen/FlagArt.h"
#include "assets/artgen/Language.h"
#include "assets/artgen/MenuArt.h"

namespace zumbra::artgen {
namespace {

// The build has to define ZUMBRA_TEST_ASSET_DIR as a path string, or the tests do not compile.
const std::filesystem::path kAtlasDir = std::filesystem::path(ZUMBRA_TEST_ASSET_DIR) / "atlases";

// One atlas as found on disk: its parsed JSON index and its decoded picture, which is released
// together with the atlas.
struct LoadedAtlas {
    std::string name;
    nlohmann::json index;
    SurfacePtr image;
};

// Walks the declared catalogue instead of the folder, so an atlas whose files are absent still
// gets an entry and fails the tests rather than going unnoticed.
std::vector<LoadedAtlas> LoadAll() {
    std::vector<LoadedAtlas> atlases;
    for (const AtlasBuilder& declared : BuildArtCatalogue()) {
        LoadedAtlas atlas;
        atlas.name = declared.Name();
        std::ifstream in(kAtlasDir / (atlas.name + ".json"));
        // With exceptions switched off, a missing or malformed index becomes a discarded value,
        // which the first test checks for.
        atlas.index = nlohmann::json::parse(in, nullptr, false);
        const std::filesystem::path png = kAtlasDir / (atlas.name + ".png");
        // On failure cairo returns a surface in an error state, not null, so its status has to be
        // asked before its pixels are used.
        atlas.image.reset(cairo_image_surface_create_from_png(png.c_str()));
        atlases.push_back(std::move(atlas));
    }
    return atlases;
}

// Decodes the pictures once, on the first call, and shares the constant result between the tests.
const std::vector<LoadedAtlas>& Atlases() {
    static const std::vector<LoadedAtlas> kAtlases = LoadAll();
    return kAtlases;
}

// Looks for a pixel in the rectangle whose alpha is not zero and stops at the first one. No bounds
// are checked here, so the caller has to confirm that the rectangle lies in the image; an empty
// rectangle gives false.
bool HasInk(cairo_surface_t* image, int x, int y, int w, int h) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = y; row < y + h; ++row) {
        // The stride counts bytes and may be larger than the pixels of a row need, so the row is
        // located on the byte pointer before the cast to 32-bit pixels.
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int col = x; col < x + w; ++col) {
            // Cairo keeps alpha in the top eight bits of a 32-bit ARGB pixel: 0x80000000 shifts
            // down to 0x80 and counts as ink.
            if ((line[col] >> 24U) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(GeneratedAtlas, IndexNamesItsImageAndEverySpriteField) {
    for (const LoadedAtlas& atlas : Atlases()) {
        SCOPED_TRACE(atlas.name);
        // Ends the test here, since at() on a discarded value would throw.
        ASSERT_FALSE(atlas.index.is_discarded());
        EXPECT_EQ(atlas.index.at("image"), atlas.name + ".png");
        ASSERT_TRUE(atlas.index.at("sprites").is_array());
        EXPECT_FALSE(atlas.index.at("sprites").empty());
        for (const nlohmann::json& sprite : atlas.index.at("sprites")) {
            for (const char* field : {"x", "y", "w", "h", "pixelsPerUnit"}) {
                EXPECT_TRUE(sprite.at(field).is_number_integer()) << field;
            }
            EXPECT_TRUE(sprite.at("name").is_string());
            EXPECT_DOUBLE_EQ(sprite.at("pivotX").get<double>(), 0.5);
            EXPECT_DOUBLE_EQ(sprite.at("pivotY").get<double>(), 0.5);
        }
    }
}

TEST(GeneratedAtlas, EverySpriteLiesInsideItsImageAndIsDrawn) {
    for (const LoadedAtlas& atlas : Atlases()) {
        SCOPED_TRACE(atlas.name);
        // A surface in an error state has no pixels to measure, so this has to come before the
        // size is read.
        ASSERT_EQ(cairo_surface_status(atlas.image.get()), CAIRO_STATUS_SUCCESS);
        const int width = cairo_image_surface_get_width(atlas.image.get());
        const int height = cairo_image_surface_get_height(atlas.image.get());
        for (const nlohmann::json& sprite : atlas.index.at("sprites")) {
            const std::string name = sprite.at("name");
            SCOPED_TRACE(name);
            const int x = sprite.at("x");
            const int y = sprite.at("y");
            const int w = sprite.at("w");
            const int h = sprite.at("h");
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
            // Asserted rather than expected, because HasInk would read past the picture. In a
            // picture 1024 wide, a sprite with x 1000 and w 24 just passes, as 1000 + 24 = 1024.
            ASSERT_LE(x + w, width);
            ASSERT_LE(y + h, height);
            EXPECT_TRUE(HasInk(atlas.image.get(), x, y, w, h));
        }
    }
}

TEST(GeneratedAtlas, SpriteNamesAreUniqueAcrossAtlases) {
    std::map<std::string, std::string> owner;
    for (const LoadedAtlas& atlas : Atlases()) {
        for (const nlohmann::json& sprite : atlas.index.at("sprites")) {
            // For a name already present, emplace changes nothing and returns the earlier entry,
            // so the message can name both atlases. A name used twice within one atlas is caught
            // too.
            const auto [it, fresh] = owner.emplace(sprite.at("name"), atlas.name);
            EXPECT_TRUE(fresh) << it->first << " in " << it->second << " and " << atlas.name;
        }
    }
}

// Merges the sprites of all atlases, so a test can ask for a name without knowing which atlas
// holds it. If a name occurs twice, the first one found stays.
std::map<std::string, nlohmann::json> SpritesByName() {
    std::map<std::string, nlohmann::json> sprites;
    for (const LoadedAtlas& atlas : Atlases()) {
        for (const nlohmann::json& sprite : atlas.index.at("sprites")) {
            sprites.emplace(sprite.at("name"), sprite);
        }
    }
    return sprites;
}

// Two themes with four categories of ten values give 2 * 4 * 10 = 80 names. Collecting them in a
// set shows that no two faces share a name, which the lookups alone would not reveal.
TEST(GeneratedAtlas, HoldsFortyFacesPerThemeOfOneSize) {
    const std::map<std::string, nlohmann::json> sprites = SpritesByName();
    std::set<std::string> faces;
    for (const Theme theme : kThemes) {
        for (int category = 0; category < 4; ++category) {
            for (int value = 1; value <= 10; ++value) {
                const std::string name = CardFaceName(theme, category, value);
                SCOPED_TRACE(name);
                const auto it = sprites.find(name);
                ASSERT_NE(it, sprites.end());
                EXPECT_EQ(it->second.at("w"), kCardWidth);
                EXPECT_EQ(it->second.at("h"), kCardHeight);
                faces.insert(name);
            }
        }
    }
    EXPECT_EQ(faces.size(), 80U);
    // Pins the naming scheme: category 1 is written as coins, and the value appears as it is.
    EXPECT_EQ(CardFaceName(Theme::Light, 1, 7), "card_light_coins_7");
}

TEST(GeneratedAtlas, HoldsTheCardPartsOfBothThemes) {
    const std::map<std::string, nlohmann::json> sprites = SpritesByName();
    for (const char* name :
         {"card_back_light", "card_back_dark", "card_selected_light", "card_selected_dark",
          "stack_light", "stack_dark", "stack_glow_light", "stack_glow_dark", "dealer_coin"}) {
        EXPECT_TRUE(sprites.contains(name)) << name;
    }
}

TEST(GeneratedAtlas, HoldsThePerLanguagePicturesForSixLanguages) {
    const std::map<std::string, nlohmann::json> sprites = SpritesByName();
    ASSERT_EQ(PictureLanguages().size(), 6U);
    for (const LanguageWords& language : PictureLanguages()) {
        SCOPED_TRACE(language.code);
        for (const std::string prefix : {"banner_win_", "banner_lose_", "button_singleplayer_",
                                         "button_multiplayer_", "no_player_found_", "loading_"}) {
            // The loading picture carries a trailing number and is looked up with 0; for a code xx
            // the names are banner_win_xx but loading_xx_0.
            const std::string name =
                prefix + language.code + (prefix == "loading_" ? std::string("_0") : "");
            EXPECT_TRUE(sprites.contains(name)) << name;
        }
        EXPECT_TRUE(sprites.contains(language.flag)) << language.flag;
    }
}

TEST(GeneratedAtlas, HoldsEveryMenuIconInBothThemesAndEveryFlag) {
    const std::map<std::string, nlohmann::json> sprites = SpritesByName();
    for (const std::string& icon : MenuIconNames()) {
        for (const Theme theme : kThemes) {
            const std::string name = "icon_" + icon + "_" + ThemeName(theme);
            EXPECT_TRUE(sprites.contains(name)) << name;
        }
    }
    for (const std::string& code : FlagCodes()) {
        SCOPED_TRACE(code);
        // Asserted first, because at() on the map throws for a name it does not hold.
        ASSERT_TRUE(sprites.contains(code));
        EXPECT_EQ(sprites.at(code).at("w"), kFlagWidth);
        EXPECT_EQ(code.size(), 2U);
    }
}

}  // namespace
}  // namespace zumbra::artgen
