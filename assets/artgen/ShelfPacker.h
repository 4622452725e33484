// Places rectangles on horizontal shelves of a fixed-width sheet, tallest first.
// Invariant: no two placed rectangles overlap (padding included) and every one lies
// inside [0, width) x [0, Height()).
#pragma once

#include <vector>

namespace zumbra::artgen {

struct PackSize {
    int w = 0;
    int h = 0;
};

struct PackPlace {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
public:
    // `padding` pixels are kept free right of and below every rectangle, so linear
    // filtering of one sprite never samples its neighbour.
    ShelfPacker(int width, int padding);

    // Returns one place per size, in the order given; throws std::invalid_argument when a
    // rectangle is wider than the sheet or has a negative side.
    std::vector<PackPlace> Pack(const std::vector<PackSize>& sizes);

    // The sheet height used by the last Pack, rounded up to a multiple of 4.
    int Height() const { return height_; }
    int Width() const { return width_; }

private:
    int width_;
    int padding_;
    int height_ = 0;
};

}  // namespace zumbra::artgen
