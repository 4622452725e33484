/*
 * Checks that ShelfPacker gives rectangles places on a sheet of fixed width, opening a new row
 * when one is full, and that it refuses sizes it cannot place. Pack returns the places in the
 * order of the sizes passed in, so the tests match them by index. Width and Height are read after
 * Pack, once the sheet's extent is settled.
 */
#include "assets/artgen/ShelfPacker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zumbra::artgen {
namespace {

// Two rectangles overlap only if they do so on both axes. The comparisons are strict, so with
// padding 0 a rectangle ending at x 60 and one starting at 60 do not overlap.
bool Overlap(PackPlace a, PackSize as, PackPlace b, PackSize bs, int padding) {
    return a.x < b.x + bs.w + padding && b.x < a.x + as.w + padding && a.y < b.y + bs.h + padding &&
           b.y < a.y + as.h + padding;
}

TEST(ShelfPacker, PlacesEveryRectangleInsideTheSheetWithoutOverlap) {
    const std::vector<PackSize> sizes = {{150, 230}, {96, 96},  {540, 960}, {174, 254},
                                         {10, 10},   {300, 40}, {150, 230}, {1, 500}};
    constexpr int kPadding = 2;
    ShelfPacker packer(1024, kPadding);
    const std::vector<PackPlace> places = packer.Pack(sizes);
    ASSERT_EQ(places.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(places[i].x, 0);
        EXPECT_GE(places[i].y, 0);
        EXPECT_LE(places[i].x + sizes[i].w, packer.Width());
        EXPECT_LE(places[i].y + sizes[i].h, packer.Height());
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            EXPECT_FALSE(Overlap(places[i], sizes[i], places[j], sizes[j], 0)) << "with " << j;
        }
    }
}

TEST(ShelfPacker, RefusesARectangleWiderThanTheSheet) {
    ShelfPacker packer(256, 2);
    // 255 alone would fit into 256, but the padding counts too: 255 + 2 = 257.
    EXPECT_THROW(packer.Pack({{255, 10}}), std::invalid_argument);
    EXPECT_THROW(packer.Pack({{-1, 10}}), std::invalid_argument);
}

TEST(ShelfPacker, StartsANewShelfWhenARowIsFull) {
    ShelfPacker packer(100, 0);
    // 60 + 60 exceeds 100, so the second rectangle goes below the first, at the first one's height
    // of 20.
    const std::vector<PackPlace> places = packer.Pack({{60, 20}, {60, 10}});
    EXPECT_EQ(places[0].y, 0);
    EXPECT_EQ(places[1].y, 20);
    EXPECT_EQ(packer.Height(), 32);
}

}  // namespace
}  // namespace zumbra::artgen
