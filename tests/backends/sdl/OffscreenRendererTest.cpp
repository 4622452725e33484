/*
 * These tests draw small command lists through OffscreenRenderer on a 200 × 100 picture and read
 * single pixels back. The fixture writes a tiny red and white atlas, builds the renderer on that
 * folder, and offers Sprite to build commands and At to read the result. Simple cases compare
 * chosen points with known colours. One large case replays the same list through SDL's own
 * software renderer and compares the whole picture. Several tests render more than once with the
 * same renderer, because state kept between frames is part of what they check.
 */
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

// Colours are packed as 0xAARRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888, and are compared
// exactly, alpha included.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Each test gets its own SDL library, fonts, folder and renderer, so nothing remembered by one
// renderer can reach the next test.
class OffscreenRendererTest : public ::testing::Test {
protected:
    // The atlas picture is on disk before the renderer is built on the same folder. Sprites name
    // it "cards", without the folder or the extension.
    void SetUp() override {
        testing::WriteRedWhitePicture(assets_ / "atlases" / "cards.png");
        renderer_ = std::make_unique<OffscreenRenderer>(200, 100, fonts_, assets_);
    }

    // The pivot is relative to the destination's top left corner, not to the screen. A destination
    // of {50, 40, 100, 20} gets the pivot (50, 10), which is the screen point (100, 50).
    platform::SpriteCommand Sprite(platform::PixelRect source, platform::Rect destination) {
        platform::SpriteCommand sprite;
        sprite.atlas = "cards";
        sprite.source = source;
        sprite.destination = destination;
        sprite.pivot = {destination.width / 2, destination.height / 2};
        return sprite;
    }

    std::uint32_t At(int x, int y) const { return renderer_->PixelAt(x, y); }

    // Declaration order matters here: SDL starts before the fonts that need it, and assets_ is a
    // reference into folder_, so the folder must come first. Destruction runs in reverse, so the
    // renderer goes before the fonts, the folder and SDL.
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
    // This square shares the area from 20 to 30 on both axes with the green one, so (25, 25) lies
    // in both while (15, 15) is plain green.
    list.commands.emplace_back(platform::FillCommand{{20, 20, 20, 20}, Colour{1, 0, 0, 0.5f}});
    renderer_->Render(list);

    EXPECT_EQ(renderer_->OutputSize(), (platform::Size{200, 100}));
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(15, 15), kGreen);
    // Half-transparent red over green blends both.
    const std::uint32_t blended = At(25, 25);
    // Alpha 0.5 is about 128 of 255, so red gives 255 × 128 / 255 = 128 and the green below keeps
    // 255 × 127 / 255 = 127. The tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(static_cast<int>((blended >> 16U) & 0xFFU), 128, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 8U) & 0xFFU), 127, 2);
}

TEST_F(OffscreenRendererTest, DrawsAtlasPartsScaledTintedAndFlipped) {
    DrawList list;
    list.commands.emplace_back(Sprite({0, 0, 2, 2}, {0, 0, 50, 50}));
    // The source starts at x = 2, the white half, and a tint multiplies the picture's colour.
    // White times green is green, whereas the red half would have turned black.
    auto tinted = Sprite({2, 0, 2, 2}, {50, 0, 50, 50});
    tinted.tint = Colour{0, 1, 0, 1};
    list.commands.emplace_back(tinted);
    // The whole 4 × 2 picture is stretched to 100 pixels, 50 for each half. Mirrored, white fills
    // x 100 to 149 and red 150 to 199.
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
    // The white tint comes last on purpose: a colour left over from the blue frame would show,
    // while a correct draw gives back the untouched white.
    const Colour tints[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    const std::uint32_t expected[] = {kGreen, kBlue, kWhite};
    for (std::size_t frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        DrawList list;
        auto white = Sprite({2, 0, 2, 2}, {0, 0, 60, 60});
        white.tint = tints[frame];
        list.commands.emplace_back(white);
        // This sprite carries no tint of its own. If the green or blue of the sprite before it
        // leaked in, red would be multiplied down to black.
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
    // Strokes stand at x = 0, 3, 6 up to 147. At 50 pixels wide, each drawn pixel covers three
    // source columns, of which exactly one is black.
    for (int x = 0; x < face->w; x += 3) {
        const SDL_Rect stroke{x, 0, 1, face->h};
        SDL_FillRect(face, &stroke, SDL_MapRGBA(face->format, 0, 0, 0, 255));
    }
    // The renderer already exists when this file is written, so the test also relies on an atlas
    // being found when it is first drawn.
    ASSERT_EQ(IMG_SavePNG(face, (assets_ / "atlases" / "face.png").c_str()), 0);
    SDL_FreeSurface(face);

    auto card = Sprite({0, 0, 150, 230}, {10, 10, 50, 76});
    card.atlas = "face";
    DrawList list;
    // The background is pure red, so its green channel is 0. The loop below reads green only, and
    // a pixel the card failed to cover would pull the darkest value down to 0.
    list.background = Colour{1, 0, 0, 1};
    list.commands.emplace_back(card);
    // The second pass draws the same list again, so a result reused from the first frame has to
    // pass the same checks.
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
        // Two white columns and one black average to 255 × 2 / 3 = 170. With nearest sampling, the
        // columns would come out near 0 or 255 instead. The drawn height of 76 is not quite a
        // third of 230, but that changes nothing, as the strokes run vertically.
        EXPECT_NEAR(darkest, 170, 12);
        EXPECT_NEAR(lightest, 170, 12);
        // The card covers x 10 to 59 and y 10 to 85, so these two points lie just outside opposite
        // corners.
        EXPECT_EQ(At(9, 9), kRed);
        EXPECT_EQ(At(60, 86), kRed);
    }
}

// Software frames are cut by alpha, clipped on the CPU and drop what opaque sprites hide; the
// picture must stay, bit for bit, what SDL draws from each command blended whole.
TEST_F(OffscreenRendererTest, PlannedFramesMatchDrawingEveryCommandWhole) {
    // A 32 × 32 card (clear corners, a translucent rim, an opaque face) beside a translucent
    // square with clear dots.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < 32; ++y) {
        // The pitch is counted in bytes and may exceed the row's pixels, so the offset is added
        // before the cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < 64; ++x) {
            // This is the distance to the nearest border of the card: 0 is clear, 1 gives alpha
            // 120, 2 gives 180, and 3 or more is opaque. Right of x = 31 it turns negative, but
            // the alpha is replaced there.
            const int edge = std::min({x, y, 31 - x, 31 - y});
            Uint32 alpha = edge >= 3   ? 255U
                           : edge >= 1 ? 60U + 60U * static_cast<Uint32>(edge)
                                       : 0U;
            if (x >= 32) {
                alpha = (x + y) % 5 == 0 ? 0U : 140U;
            }
            // The largest values are 63 × 4 = 252 and 31 × 8 = 248, so neither colour spills into
            // the next channel. Almost every pixel has its own colour, which exposes a sprite
            // shifted by one pixel.
            row[x] = alpha << 24U | static_cast<Uint32>(x * 4) << 16U |
                     static_cast<Uint32>(y * 8) << 8U | 0x40U;
        }
    }
    ASSERT_EQ(IMG_SavePNG(picture, (assets_ / "atlases" / "pic.png").c_str()), 0);

    const auto card = [this](float x, float y) {
        auto sprite = Sprite({0, 0, 32, 32}, {x, y, 32, 32});
        sprite.atlas = "pic";
        return sprite;
    };
    const auto glass = [this](float x, float y) {
        auto sprite = Sprite({32, 0, 32, 32}, {x, y, 32, 32});
        sprite.atlas = "pic";
        return sprite;
    };
    DrawList list;
    list.background = Colour{0.1f, 0.2f, 0.3f, 1};
    list.commands.emplace_back(
        platform::FillCommand{{-0.5f, 0.3f, 150.7f, 60.2f}, {0.9f, 0.8f, 0.7f, 1}});
    list.commands.emplace_back(glass(38.6f, 18.2f));
    // Six cards lie at exactly the same place. The opaque face of the last hides those below, but
    // the translucent rims must still blend six times over what lies beneath.
    for (int i = 0; i < 6; ++i) {
        list.commands.emplace_back(card(40.3f, 20.9f));
    }
    list.commands.emplace_back(card(10.6f, 5.2f));
    // This one hangs over the left edge and, reaching down to 112.5, over the bottom edge too.
    list.commands.emplace_back(glass(-5.5f, 80.5f));
    auto tinted = card(100, 10);
    // With alpha 0.7 even the card's opaque face lets the background through, so this sprite must
    // not count as hiding anything.
    tinted.tint = Colour{0.5f, 1, 0.2f, 0.7f};
    list.commands.emplace_back(tinted);
    list.commands.emplace_back(card(105, 14));
    list.commands.emplace_back(platform::FillCommand{{20, 30, 60, 50}, {0.2f, 0.4f, 0.6f, 0.5f}});
    // The fill is narrower than a pixel, from 90.7 to 91.1, so it tests that rounding of its edges
    // agrees with SDL.
    list.commands.emplace_back(platform::FillCommand{{90.7f, 2, 0.4f, 90}, {0, 0, 0, 1}});
    list.commands.emplace_back(platform::ClipCommand{{120.5f, 20, 40, 50}, true});
    list.commands.emplace_back(card(110, 30));
    list.commands.emplace_back(glass(150, 15));
    // The fill is opaque but clipped: it spans y 60 to 90 while the clip ends at 70, so it may
    // hide earlier draws only inside the clip.
    list.commands.emplace_back(platform::FillCommand{{100, 60, 100, 30}, {1, 1, 0, 1}});
    list.commands.emplace_back(platform::ClipCommand{{}, false});
    auto turned = card(150, 55);
    turned.angleDegrees = 30;
    list.commands.emplace_back(turned);
    auto flipped = card(60, 62);
    flipped.flipY = true;
    list.commands.emplace_back(flipped);
    list.commands.emplace_back(card(170.4f, 70));
    list.commands.emplace_back(card(20, 62));
    auto squeezed = card(185, 5);
    squeezed.destination.width = 31.6f;  // rounds to the picture's size, yet SDL draws 31 wide
    list.commands.emplace_back(squeezed);
    renderer_->Render(list);

    SDL_Surface* expected =
        SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer writes straight into the pixels of the expected surface, which
    // therefore has to outlive it.
    SDL_Renderer* whole = SDL_CreateSoftwareRenderer(expected);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(whole, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Rounds to the nearest byte: 0.2 becomes 51 and 0.5 becomes 128. The reference must convert
    // as the tested renderer does, or tinted and filled areas would differ by one step.
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(value * 255.0f));
    };
    SDL_SetRenderDrawColor(whole, channel(0.1f), channel(0.2f), channel(0.3f), 255);
    SDL_RenderClear(whole);
    // The default mode would overwrite the target, so the half-transparent fill needs blending
    // switched on.
    SDL_SetRenderDrawBlendMode(whole, SDL_BLENDMODE_BLEND);
    for (const platform::DrawCommand& command : list.commands) {
        if (const auto* fill = std::get_if<platform::FillCommand>(&command)) {
            SDL_SetRenderDrawColor(whole, channel(fill->colour.r), channel(fill->colour.g),
                                   channel(fill->colour.b), channel(fill->colour.a));
            const SDL_FRect area{fill->destination.x, fill->destination.y, fill->destination.width,
                                 fill->destination.height};
            SDL_RenderFillRectF(whole, &area);
        } else if (const auto* clip = std::get_if<platform::ClipCommand>(&command)) {
            // The clip from 120.5 to 160.5 is widened to whole pixels, 120 to 161, hence 41 wide.
            // The numbers are fixed for the one clip that the list enables; another clip in the
            // list would need its own.
            const SDL_Rect area{120, 20, 41, 50};
            SDL_RenderSetClipRect(whole, clip->enabled ? &area : nullptr);
        } else if (const auto* sprite = std::get_if<platform::SpriteCommand>(&command)) {
            // Colour and alpha modulation stay on the texture, so they are set for each sprite;
            // otherwise the tinted card would colour the ones after it.
            SDL_SetTextureColorMod(texture, channel(sprite->tint.r), channel(sprite->tint.g),
                                   channel(sprite->tint.b));
            SDL_SetTextureAlphaMod(texture, channel(sprite->tint.a));
            const SDL_Rect part{sprite->source.x, sprite->source.y, 32, 32};
            const SDL_FRect area{sprite->destination.x, sprite->destination.y,
                                 sprite->destination.width, sprite->destination.height};
            const SDL_FPoint pivot{sprite->pivot.x, sprite->pivot.y};
            // A plain copy and a rotating copy can round differently in SDL, so the rotating call
            // is kept for the sprites that need it. No command in the list sets flipX, which is
            // why it is not handled.
            if (sprite->angleDegrees == 0.0f && !sprite->flipY) {
                SDL_RenderCopyF(whole, texture, &part, &area);
            } else {
                SDL_RenderCopyExF(whole, texture, &part, &area, sprite->angleDegrees, &pivot,
                                  sprite->flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
        }
    }
    // SDL may hold draw calls back in a batch, so they are flushed before the surface is read.
    SDL_RenderFlush(whole);
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < 200; ++x) {
            // The count grows only where pixels differ, and the first five are reported in detail.
            // Later ones are still counted without flooding the log.
            if (At(x, y) != row[x] && ++differing <= 5) {
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << At(x, y)
                              << " instead of " << row[x];
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // The texture belongs to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(whole);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(picture);
}

// What an opaque sprite hides is dropped for one frame only, and a copy at a drawn size knows
// its own pieces: a copy made again after another was dropped does not take the old one's.
TEST_F(OffscreenRendererTest, HiddenAndCopiedDrawsFollowEachFrame) {
    // Draws one part of the atlas as a square at (10, 10) and, if covered, a larger opaque white
    // square over it.
    const auto frame = [this](bool covered, platform::PixelRect part, float size) {
        DrawList list;
        list.commands.emplace_back(Sprite(part, {10, 10, size, size}));
        if (covered) {
            list.commands.emplace_back(Sprite({2, 0, 2, 2}, {0, 0, 100, 100}));
        }
        renderer_->Render(list);
    };
    frame(true, {0, 0, 2, 2}, 60);
    EXPECT_EQ(At(30, 30), kWhite);
    // The same red square returns without its cover, so having been hidden in the last frame must
    // leave no trace.
    frame(false, {0, 0, 2, 2}, 60);
    EXPECT_EQ(At(30, 30), kRed);
    // Long enough for every copy drawn before to be dropped.
    for (int i = 0; i < 300; ++i) {
        // The whole picture at size 40 spans x 10 to 50, red up to 30 and white after it. The
        // point at x = 55 is inside the earlier 60-pixel square but outside this one.
        frame(false, {0, 0, 4, 2}, 40);
    }
    EXPECT_EQ(At(15, 30), kRed);
    EXPECT_EQ(At(45, 30), kWhite);
    EXPECT_EQ(At(55, 30), kBlack);
    // The size is again 60 as in the first frames, but the part is now the white half. The square
    // covers 10 to 69, so 69 is its last pixel and 70 is background.
    frame(false, {2, 0, 2, 2}, 60);
    EXPECT_EQ(At(30, 30), kWhite);
    EXPECT_EQ(At(69, 69), kWhite);
    EXPECT_EQ(At(70, 70), kBlack);
}

// The bar is 100 × 20 about (100, 50). Turned by 90 degrees it covers x 90 to 110 and y 0 to 100,
// so (100, 10) gains colour and (60, 50) loses it.
TEST_F(OffscreenRendererTest, RotatesAboutThePivot) {
    DrawList list;
    auto bar = Sprite({0, 0, 2, 2}, {50, 40, 100, 20});
    bar.angleDegrees = 90.0f;
    list.commands.emplace_back(bar);
    renderer_->Render(list);

    EXPECT_EQ(At(100, 10), kRed);  // now stands upright through the centre
    EXPECT_EQ(At(60, 50), kBlack);
}

// A clip applies to the commands after it until another clip command changes it. The green fill is
// cut at x = 100, and the red one reaches x = 150 only because the clip was lifted in between.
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

// The position is the top left of the text box, and the measured width and height must enclose
// each pixel drawn.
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
            // The extra 1 takes in the pixel that a fractional size only partly covers: a width of
            // 40.3 allows 41 columns from x = 20.
            const bool within = x >= 20 && x < 20 + static_cast<int>(width) + 1 && y >= 20 &&
                                y < 20 + static_cast<int>(height) + 1;
            ++(within ? inside : outside);
        }
    }
    // Without this check, a renderer that drew no text at all would pass.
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
    // SavePng returns an empty optional on success and a value when it fails, as for the folder
    // that does not exist below.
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
