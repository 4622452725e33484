/*
 * Splits a picture's part into one opaque rectangle and the see-through remains around it.
 * CutByAlpha checks the format and bounds first, then trims clear margins, searches the trimmed
 * area for its largest opaque rectangle and trims the four bands left around that. Alphas does the
 * pixel reading for these steps, in coordinates relative to the part.
 */
#include "backends/sdl/AlphaPieces.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace backends::sdl {
namespace {

// A smaller opaque rectangle is blended with the rest: copying it apart saves less than the
// extra blits cost.
constexpr int kMinOpaqueArea = 1024;

class Alphas {
public:
    // Keeps references to both arguments, so it must not outlive them. At checks no bounds; the
    // caller has to do that beforehand.
    Alphas(const SDL_Surface& picture, const platform::PixelRect& part)
        : picture_(picture), part_(part) {}

    [[nodiscard]] std::uint8_t At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(picture_.pixels) +
                          static_cast<std::ptrdiff_t>(part_.y + y) * picture_.pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[part_.x + x] >> 24U);
    }

    // The smallest rectangle within `area` holding every pixel of it that is not clear.
    [[nodiscard]] platform::PixelRect Trimmed(const platform::PixelRect& area) const {
        // The bounds start inside out, so an area of clear pixels leaves right below left and
        // yields the empty rectangle.
        int left = area.x + area.width;
        int right = area.x;
        int top = area.y + area.height;
        int bottom = area.y;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                if (At(x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        return right > left ? platform::PixelRect{left, top, right - left, bottom - top}
                            : platform::PixelRect{};
    }

    // The largest rectangle of opaque pixels within `area`, by the histogram of opaque runs
    // above each row.
    [[nodiscard]] platform::PixelRect LargestOpaque(const platform::PixelRect& area) const {
        // The extra last column stays at height 0 and forces every run still open at the right
        // edge to be closed.
        std::vector<int> heights(static_cast<std::size_t>(area.width) + 1, 0);
        std::vector<int> stack;
        platform::PixelRect best;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int i = 0; i < area.width; ++i) {
                auto& height = heights[static_cast<std::size_t>(i)];
                height = At(area.x + i, y) == 255 ? height + 1 : 0;
            }
            stack.clear();
            for (int i = 0; i <= area.width; ++i) {
                const int height = heights[static_cast<std::size_t>(i)];
                // The stack holds columns of strictly rising height. A lower or equal column ends
                // the taller ones, and each popped height reaches from just after the new stack
                // top to i - 1. With heights 2, 3, 1, column 2 pops height 3 (width 1, area 3),
                // then height 2 (width 2, area 4).
                while (!stack.empty() &&
                       heights[static_cast<std::size_t>(stack.back())] >= height) {
                    const int top = heights[static_cast<std::size_t>(stack.back())];
                    stack.pop_back();
                    const int left = stack.empty() ? 0 : stack.back() + 1;
                    if (top * (i - left) > best.width * best.height) {
                        best = {area.x + left, y - top + 1, i - left, top};
                    }
                }
                stack.push_back(i);
            }
        }
        return best;
    }

private:
    const SDL_Surface& picture_;
    const platform::PixelRect& part_;
};

}  // namespace

std::vector<AlphaPiece> CutByAlpha(const SDL_Surface& picture, const platform::PixelRect& part) {
    const bool inside = part.x >= 0 && part.y >= 0 && part.width > 0 && part.height > 0 &&
                        part.x + part.width <= picture.w && part.y + part.height <= picture.h;
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || !inside) {
        return {};
    }
    const Alphas alphas(picture, part);
    const platform::PixelRect drawn = alphas.Trimmed({0, 0, part.width, part.height});
    if (drawn.width == 0) {
        return {};
    }
    const platform::PixelRect opaque = alphas.LargestOpaque(drawn);
    // Also covers a part without opaque pixels, whose area is 0.
    if (opaque.width * opaque.height < kMinOpaqueArea) {
        return {{drawn, false}};
    }
    std::vector<AlphaPiece> pieces{{opaque, true}};
    const int right = opaque.x + opaque.width;
    const int bottom = opaque.y + opaque.height;
    // The bands above and below take the full width, those beside only the opaque rows, so no
    // pixel is in two pieces and blended twice. For a drawn area of 100x80 with {10, 20, 60, 40}
    // opaque they measure 100x20, 100x20, 10x40 and 30x40.
    const platform::PixelRect bands[] = {
        {drawn.x, drawn.y, drawn.width, opaque.y - drawn.y},
        {drawn.x, bottom, drawn.width, drawn.y + drawn.height - bottom},
        {drawn.x, opaque.y, opaque.x - drawn.x, opaque.height},
        {right, opaque.y, drawn.x + drawn.width - right, opaque.height},
    };
    for (const platform::PixelRect& band : bands) {
        if (band.width > 0 && band.height > 0) {
            if (const platform::PixelRect kept = alphas.Trimmed(band); kept.width > 0) {
                pieces.push_back({kept, false});
            }
        }
    }
    return pieces;
}

}  // namespace backends::sdl
