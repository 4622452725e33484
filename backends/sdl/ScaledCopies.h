#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backends/sdl/AlphaPieces.h"
#include "backends/sdl/TextureCache.h"

struct SDL_Rect;
struct SDL_Surface;

namespace backends::sdl {

// Parts of atlas textures copied once at the size they are drawn at. SDL's software renderer
// blends a scaled copy pixel by pixel through its generic blitter, several times slower than an
// unscaled blend; card tables draw the same sprites at the same sizes frame after frame, so the
// software path draws these copies instead. Copies not drawn for a while are dropped (sizes
// that animate make a new copy per frame and leave soon after). A part shown at less than half
// its size is averaged down from its pixels instead: a nearest-sampled copy loses thin strokes.
// With `cutByAlpha` (the software renderer) a copy also knows its alpha pieces once a draw asks
// for them; they live and die with it.
class ScaledCopies {
public:
    struct Found {
        SDL_Texture* texture = nullptr;  // null when the copy cannot be made
        const std::vector<AlphaPiece>* pieces = nullptr;
    };

    ScaledCopies(SDL_Renderer* renderer, bool cutByAlpha)
        : renderer_(renderer), cutByAlpha_(cutByAlpha) {}
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The copy of `source` within `texture` at width × height, with its pieces when
    // `withPieces` (tinted draws blend every piece, so they need not pay for the cut). `pixels`
    // holds the texture's pixels when they are known.
    [[nodiscard]] Found Get(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Rect& source,
                            int width, int height, bool withPieces);
    // Whether drawing `source` at width × height loses detail unless it is averaged down.
    [[nodiscard]] static bool ShrinksFar(const SDL_Rect& source, int width, int height);
    void EndFrame();
    [[nodiscard]] std::size_t Size() const { return copies_.size(); }

private:
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kMaxCopies = 512;
    static constexpr int kMaxSide = 2048;

    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        TexturePtr texture;
        bool cut = false;
        std::vector<AlphaPiece> pieces;
        std::uint64_t lastUsed = 0;
    };

    [[nodiscard]] Copy Make(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Rect& source,
                            int width, int height) const;
    [[nodiscard]] Copy Rendered(SDL_Texture* texture, const SDL_Rect& source, int width,
                                int height) const;
    [[nodiscard]] Copy Averaged(const SDL_Surface& pixels, const SDL_Rect& source, int width,
                                int height) const;
    // Cuts a copy made by rendering, from its pixels read back.
    void Cut(Copy& copy, int width, int height) const;

    SDL_Renderer* renderer_;
    bool cutByAlpha_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::uint64_t frame_ = 0;
};

}  // namespace backends::sdl
