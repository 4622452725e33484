/*
 * Tests how CutByAlpha splits a rectangular part of a picture into pieces by transparency, so that
 * opaque areas can be told from translucent ones and clear areas left out. Picture() paints a
 * surface from an alpha function, the cut runs on the part at (10, 5) sized 80 × 50, and the
 * pieces are compared with the same function pixel by pixel. Piece areas are relative to the part
 * and not to the picture, which is why the alpha functions use the part's coordinates too.
 */
#include "backends/sdl/AlphaPieces.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backends/sdl/TextureCache.h"

namespace backends::sdl {
namespace {

// A 100 × 60 picture whose alpha comes from `alpha(x, y)`; pieces are cut from its part
// (10, 5, 80, 50).
SurfacePtr Picture(const std::function<Uint8(int, int)>& alpha) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 100, 60, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < picture->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            // Shifting by (10, 5) makes the part's corner (0, 0); pixels left of or above it get
            // negative coordinates. Alpha is the top byte in ARGB8888.
            row[x] = static_cast<Uint32>(alpha(x - 10, y - 5)) << 24U | 0x336699U;
        }
    }
    return picture;
}

bool InPart(int x, int y) {
    return x >= 0 && y >= 0 && x < 80 && y < 50;
}

TEST(CutByAlpha, PiecesHoldEveryDrawnPixelOnceAndOpaqueOnesOnlyOpaquePixels) {
    struct Case {
        const char* what;
        std::function<Uint8(int, int)> alpha;
        std::size_t pieces;
    };
    // A card: clear margin, a translucent rim, an opaque face with a translucent mark inside.
    const auto card = [](int x, int y) -> Uint8 {
        if (!InPart(x, y) || x < 3 || y < 2 || x >= 75 || y >= 46) {
            return 0;
        }
        if (x < 6 || y < 5 || x >= 72 || y >= 43 || (x == 30 && y == 20)) {
            return 128;
        }
        return 255;
    };
    // The card draws 72 × 44 pixels from (3, 2). Its largest opaque rectangle lies right of the
    // mark, 41 × 38 at (31, 5), and four more pieces can cover the frame around it, hence five. A
    // 10 × 10 opaque patch is not worth its own piece, so the part stays whole.
    const Case cases[] = {
        {"card", card, 5},
        {"all opaque", [](int, int) -> Uint8 { return 255; }, 1},
        {"all translucent", [](int, int) -> Uint8 { return 90; }, 1},
        {"all clear", [](int, int) -> Uint8 { return 0; }, 0},
        {"opaque too small to copy apart",
         [](int x, int y) -> Uint8 { return x >= 10 && x < 20 && y >= 10 && y < 20 ? 255 : 60; },
         1},
        {"opaque outside the part only",
         [](int x, int y) -> Uint8 { return InPart(x, y) ? 0 : 255; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture = Picture(c.alpha);
        const std::vector<AlphaPiece> pieces = CutByAlpha(*picture, {10, 5, 80, 50});
        EXPECT_EQ(pieces.size(), c.pieces);
        // Counts how many pieces cover a pixel, so overlaps show up as well as gaps.
        std::vector<int> covered(80 * 50, 0);
        for (const AlphaPiece& piece : pieces) {
            for (int y = piece.area.y; y < piece.area.y + piece.area.height; ++y) {
                for (int x = piece.area.x; x < piece.area.x + piece.area.width; ++x) {
                    ASSERT_TRUE(InPart(x, y));
                    ++covered[static_cast<std::size_t>(y * 80 + x)];
                    // The check goes one way: a piece not marked opaque may still hold opaque
                    // pixels.
                    if (piece.opaque) {
                        ASSERT_EQ(c.alpha(x, y), 255) << x << "," << y;
                    }
                }
            }
        }
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 80; ++x) {
                ASSERT_EQ(covered[static_cast<std::size_t>(y * 80 + x)], c.alpha(x, y) != 0 ? 1 : 0)
                    << x << "," << y;
            }
        }
    }
}

TEST(CutByAlpha, TheOpaquePieceIsTheLargestOpaqueRectangle) {
    const SurfacePtr picture = Picture([](int x, int y) -> Uint8 {
        return x >= 4 && x < 70 && y >= 3 && y < 40 && !(x == 50 && y < 10) ? 255 : 20;
    });
    const std::vector<AlphaPiece> pieces = CutByAlpha(*picture, {10, 5, 80, 50});
    ASSERT_FALSE(pieces.empty());
    // The notch at x = 50 above y = 10 forces a choice: the full width below it gives 66 × 30 =
    // 1980 pixels, the full height left of it only 46 × 37 = 1702. The opaque piece also comes
    // first in the list.
    EXPECT_EQ(pieces.front(), (AlphaPiece{{4, 10, 66, 30}, true}));
}

TEST(CutByAlpha, APartOutsideThePictureHasNoPieces) {
    const SurfacePtr picture = Picture([](int, int) -> Uint8 { return 255; });
    // A part that sticks out is refused, not clipped: 50 + 80 passes the width of 100, and the
    // second part starts one pixel too far left.
    EXPECT_TRUE(CutByAlpha(*picture, {50, 20, 80, 50}).empty());
    EXPECT_TRUE(CutByAlpha(*picture, {-1, 0, 10, 10}).empty());
}

}  // namespace
}  // namespace backends::sdl
