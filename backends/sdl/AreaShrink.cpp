/*
 * Shrinks by area averaging in two steps. The weights of the source pixels under each shown pixel
 * are worked out once per axis, then every shown pixel multiplies its row and column weights and
 * gathers the covered pixels in a Sum, whose average is written out.
 */
#include "backends/sdl/AreaShrink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace backends::sdl {
namespace {

struct Share {
    int source;
    double weight;
};

// For each of `shown` pixels along one axis, the source pixels it covers and by how much.
std::vector<std::vector<Share>> Shares(int length, int shown) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(shown));
    // Shrinking 5 pixels to 2 gives a step of 2.5: the first takes pixels 0 and 1 whole and half
    // of 2, the second the other half of 2 and all of 3 and 4.
    const double step = static_cast<double>(length) / shown;
    for (int i = 0; i < shown; ++i) {
        const double begin = i * step;
        const double end = begin + step;
        // Rounding can push the end slightly past the length; the limit keeps the source index
        // inside the part.
        const int last = std::min(length, static_cast<int>(std::ceil(end)));
        for (int s = static_cast<int>(std::floor(begin)); s < last; ++s) {
            const double weight = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            if (weight > 0.0) {
                shares[static_cast<std::size_t>(i)].push_back({s, weight});
            }
        }
    }
    return shares;
}

Uint32 Pixel(const SDL_Surface& picture, int x, int y) {
    const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

struct Sum {
    double a = 0, r = 0, g = 0, b = 0, weight = 0;

    void Add(Uint32 argb, double w) {
        // Colours are summed times alpha, so a clear pixel adds area but no colour.
        const double alpha = ((argb >> 24U) & 0xFFU) * w;
        a += alpha;
        r += ((argb >> 16U) & 0xFFU) * alpha;
        g += ((argb >> 8U) & 0xFFU) * alpha;
        b += (argb & 0xFFU) * alpha;
        weight += w;
    }

    [[nodiscard]] Uint32 Average() const {
        // With no alpha at all, the colour divisions below would divide by zero.
        if (a <= 0.0) {
            return 0;
        }
        const auto channel = [](double value) {
            return static_cast<Uint32>(std::clamp(std::lround(value), 0L, 255L));
        };
        // Alpha is divided by the area, colours by the alpha sum. Half opaque red and half clear
        // gives alpha 127.5, rounded to 128, and red still 255.
        return channel(a / weight) << 24U | channel(r / a) << 16U | channel(g / a) << 8U |
               channel(b / a);
    }
};

}  // namespace

SurfacePtr ShrinkByArea(const SDL_Surface& picture, const SDL_Rect& part, int width, int height) {
    const bool inside =
        part.x >= 0 && part.y >= 0 && part.x + part.w <= picture.w && part.y + part.h <= picture.h;
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || !inside || width <= 0 ||
        height <= 0 || width > part.w || height > part.h) {
        return nullptr;
    }
    SurfacePtr shrunk(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shrunk) {
        return shrunk;
    }
    const auto columns = Shares(part.w, width);
    const auto rows = Shares(part.h, height);
    for (int y = 0; y < height; ++y) {
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(shrunk->pixels) + y * shrunk->pitch);
        for (int x = 0; x < width; ++x) {
            Sum sum;
            for (const Share& row : rows[static_cast<std::size_t>(y)]) {
                for (const Share& column : columns[static_cast<std::size_t>(x)]) {
                    sum.Add(Pixel(picture, part.x + column.source, part.y + row.source),
                            row.weight * column.weight);
                }
            }
            out[x] = sum.Average();
        }
    }
    return shrunk;
}

}  // namespace backends::sdl
