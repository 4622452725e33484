/*
 * Packs rectangles in one pass over an order sorted by height, and Height() describes the result
 * only after Pack has returned.
 */
#include "assets/artgen/ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace zumbra::artgen {

ShelfPacker::ShelfPacker(int width, int padding) : width_(width), padding_(padding) {
    if (width <= 0 || padding < 0) {
        throw std::invalid_argument("shelf packer needs a positive width");
    }
}

std::vector<PackPlace> ShelfPacker::Pack(const std::vector<PackSize>& sizes) {
    for (const PackSize& size : sizes) {
        // This check also guarantees that a rectangle fits on an empty shelf, so the wrap below
        // cannot loop or overflow.
        if (size.w < 0 || size.h < 0 || size.w + padding_ > width_) {
            throw std::invalid_argument("sprite of width " + std::to_string(size.w) +
                                        " does not fit a sheet of width " + std::to_string(width_));
        }
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first means a shelf's first rectangle sets its height; the stable sort keeps equal
    // heights in input order, so layouts are repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t a, std::size_t b) { return sizes[a].h > sizes[b].h; });

    std::vector<PackPlace> places(sizes.size());
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (std::size_t index : order) {
        const PackSize& size = sizes[index];
        if (cursorX + size.w + padding_ > width_) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            cursorX = 0;
        }
        // Written by original index, so callers get places in their own order.
        places[index] = PackPlace{cursorX, shelfY};
        cursorX += size.w + padding_;
        shelfHeight = std::max(shelfHeight, size.h + padding_);
    }
    const int used = shelfY + shelfHeight;
    // 13 used rows give 16; an empty input gives 4.
    height_ = std::max(4, (used + 3) / 4 * 4);
    return places;
}

}  // namespace zumbra::artgen
