#include "backends/sdl/OffscreenRenderer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "backends/sdl/SdlLibrary.h"
#include "tests/backends/sdl/SdlTestEnvironment.h"
#include "tests/support/TempFolder.h"

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;
using platform::Colour;
using platform::DrawList;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::WriteRedWhitePicture(assets_ / "atlases" / "cards.png");
        renderer_ = std::make_unique<OffscreenRenderer>(200, 100, fonts_, assets_);
    }

    platform::SpriteCommand Sprite(platform::PixelRect source, platform::Rect destination) {
        platform::SpriteCommand sprite;
        sprite.atlas = "cards";
        sprite.source = source;
        sprite.destination = destination;
        sprite.pivot = {destination.width / 2, destination.height / 2};
        return sprite;
    }

    std::uint32_t At(int x, int y) const { return renderer_->PixelAt(x, y); }

    SdlLibrary library_{SdlLibrary::Video};
    SdlFonts fonts_{testing::SystemFonts()};
    testsupport::TempFolder folder_{"zumbra-offscreen"};
    const fs::path& assets_ = folder_.Path();
    std::unique_ptr<OffscreenRenderer> renderer_;
};

TEST_F(OffscreenRendererTest, ClearsToTheBackgroundAndFillsRectangles) {
    DrawList list;
    list.background = Colour{0, 0, 1, 1};
    list.commands.emplace_back(platform::FillCommand{{10, 10, 20, 20}, Colour{0, 1, 0, 1}});
    list.commands.emplace_back(platform::FillCommand{{20, 20, 20, 20}, Colour{1, 0, 0, 0.5f}});
    renderer_->Render(list);

    EXPECT_EQ(renderer_->OutputSize(), (platform::Size{200, 100}));
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(15, 15), kGreen);
    // Half-transparent red over green blends both.
    const std::uint32_t blended = At(25, 25);
    EXPECT_NEAR(static_cast<int>((blended >> 16U) & 0xFFU), 128, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 8U) & 0xFFU), 127, 2);
}

TEST_F(OffscreenRendererTest, DrawsAtlasPartsScaledTintedAndFlipped) {
    DrawList list;
    list.commands.emplace_back(Sprite({0, 0, 2, 2}, {0, 0, 50, 50}));
    auto tinted = Sprite({2, 0, 2, 2}, {50, 0, 50, 50});
    tinted.tint = Colour{0, 1, 0, 1};
    list.commands.emplace_back(tinted);
    auto flipped = Sprite({0, 0, 4, 2}, {100, 0, 100, 50});
    flipped.flipX = true;
    list.commands.emplace_back(flipped);
    renderer_->Render(list);

    EXPECT_EQ(At(25, 25), kRed);
    EXPECT_EQ(At(75, 25), kGreen);
    EXPECT_EQ(At(110, 25), kWhite);  // flipped: the white half comes first
    EXPECT_EQ(At(190, 25), kRed);
    EXPECT_EQ(At(25, 75), kBlack);
}

// The software path draws scaled sprites from copies made at their drawn size; the copy must
// not keep the tint, flip or part of an earlier draw.
TEST_F(OffscreenRendererTest, ScaledDrawsStayRightFrameAfterFrame) {
    const Colour tints[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    const std::uint32_t expected[] = {kGreen, kBlue, kWhite};
    for (std::size_t frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        DrawList list;
        auto white = Sprite({2, 0, 2, 2}, {0, 0, 60, 60});
        white.tint = tints[frame];
        list.commands.emplace_back(white);
        list.commands.emplace_back(Sprite({0, 0, 2, 2}, {60, 0, 60, 60}));
        renderer_->Render(list);
        EXPECT_EQ(At(30, 30), expected[frame]);
        EXPECT_EQ(At(90, 30), kRed);
    }
}

// A card face shown at a third of its size: strokes one source pixel wide, three apart, are
// either all hit or all missed by nearest sampling; averaged down they stay visible as grey.
TEST_F(OffscreenRendererTest, FarShrunkSpritesKeepThinStrokes) {
    SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, 150, 230, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(face, nullptr);
    SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 255, 255, 255, 255));
    for (int x = 0; x < face->w; x += 3) {
        const SDL_Rect stroke{x, 0, 1, face->h};
        SDL_FillRect(face, &stroke, SDL_MapRGBA(face->format, 0, 0, 0, 255));
    }
    ASSERT_EQ(IMG_SavePNG(face, (assets_ / "atlases" / "face.png").c_str()), 0);
    SDL_FreeSurface(face);

    auto card = Sprite({0, 0, 150, 230}, {10, 10, 50, 76});
    card.atlas = "face";
    DrawList list;
    list.background = Colour{1, 0, 0, 1};
    list.commands.emplace_back(card);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        renderer_->Render(list);
        int lightest = 0;
        int darkest = 255;
        for (int y = 10; y < 86; ++y) {
            for (int x = 10; x < 60; ++x) {
                const int green = static_cast<int>((At(x, y) >> 8U) & 0xFFU);
                lightest = std::max(lightest, green);
                darkest = std::min(darkest, green);
            }
        }
        EXPECT_NEAR(darkest, 170, 12);
        EXPECT_NEAR(lightest, 170, 12);
        EXPECT_EQ(At(9, 9), kRed);
        EXPECT_EQ(At(60, 86), kRed);
    }
}

TEST_F(OffscreenRendererTest, RotatesAboutThePivot) {
    DrawList list;
    auto bar = Sprite({0, 0, 2, 2}, {50, 40, 100, 20});
    bar.angleDegrees = 90.0f;
    list.commands.emplace_back(bar);
    renderer_->Render(list);

    EXPECT_EQ(At(100, 10), kRed);  // now stands upright through the centre
    EXPECT_EQ(At(60, 50), kBlack);
}

TEST_F(OffscreenRendererTest, ClipsToTheClipAreaUntilLifted) {
    DrawList list;
    list.commands.emplace_back(platform::ClipCommand{{0, 0, 100, 100}, true});
    list.commands.emplace_back(platform::FillCommand{{0, 0, 200, 50}, Colour{0, 1, 0, 1}});
    list.commands.emplace_back(platform::ClipCommand{{}, false});
    list.commands.emplace_back(platform::FillCommand{{0, 50, 200, 50}, Colour{1, 0, 0, 1}});
    renderer_->Render(list);

    EXPECT_EQ(At(50, 25), kGreen);
    EXPECT_EQ(At(150, 25), kBlack);
    EXPECT_EQ(At(150, 75), kRed);
}

TEST_F(OffscreenRendererTest, DrawsTextInsideItsMeasuredBox) {
    constexpr int kSize = 32;
    const float width = fonts_.LineWidth("HH", platform::FontStyle::Bold, kSize);
    const float height = fonts_.LineHeight(platform::FontStyle::Bold, kSize);
    DrawList list;
    list.commands.emplace_back(platform::TextCommand{
        "HH", {20, 20}, platform::FontStyle::Bold, kSize, Colour{1, 1, 0, 1}});
    renderer_->Render(list);

    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (At(x, y) == kBlack) {
                continue;
            }
            const bool within = x >= 20 && x < 20 + static_cast<int>(width) + 1 && y >= 20 &&
                                y < 20 + static_cast<int>(height) + 1;
            ++(within ? inside : outside);
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRendererTest, MissingAtlasDrawsNothingAndSavesAPicture) {
    DrawList list;
    auto sprite = Sprite({0, 0, 2, 2}, {0, 0, 50, 50});
    sprite.atlas = "missing";
    list.commands.emplace_back(sprite);
    renderer_->Render(list);
    EXPECT_EQ(At(25, 25), kBlack);

    const fs::path file = assets_ / "frame.png";
    EXPECT_EQ(renderer_->SavePng(file), std::nullopt);
    SDL_Surface* saved = IMG_Load(file.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 200);
    EXPECT_EQ(saved->h, 100);
    SDL_FreeSurface(saved);
    EXPECT_NE(renderer_->SavePng("/nonexistent/folder/frame.png"), std::nullopt);
}

}  // namespace
}  // namespace backends::sdl
