#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/sdl/AlphaPieces.h"

namespace backends::sdl {

// One frame of SDL's software renderer, gathered before it is drawn so that nothing a later
// opaque rectangle hides is drawn at all: on a card table most of each card of the deck pile, and
// the clear under the table picture. Unscaled copies are cut into their alpha pieces (opaque
// ones copied, the rest blended) and clipped on the CPU; every pixel ends exactly as drawing each
// command whole with blending would leave it. Rotated, flipped or scaled draws are drawn as
// they come and hide nothing.
class BlitPlan {
public:
    struct Modulation {
        Uint8 r = 255, g = 255, b = 255, a = 255;

        [[nodiscard]] bool Plain() const { return (r & g & b & a) == 255; }
    };
    struct Transformed {
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Rect> source;
        SDL_FRect destination{};
        double angle = 0.0;
        SDL_FPoint pivot{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Modulation modulation;
    };

    // Starts a frame of the target's size, cleared to `background`.
    void Begin(int width, int height, const SDL_Color& background);
    void SetClip(const std::optional<SDL_Rect>& clip) { clip_ = clip; }
    // `source` of `texture` drawn unscaled with its top-left corner at (x, y). `pieces` are the
    // source's alpha pieces, or null when not known (the whole source is blended).
    void AddCopy(SDL_Texture* texture, const SDL_Rect& source, int x, int y,
                 const Modulation& modulation, const std::vector<AlphaPiece>* pieces);
    void AddTransformed(const Transformed& copy);
    // A rectangle as SDL's software renderer fills it: corners truncated, at least a pixel wide.
    void AddFill(const SDL_FRect& area, const SDL_Color& colour);
    // Drops what is hidden and draws the rest in order.
    void Submit(SDL_Renderer* renderer);

private:
    enum class Kind { Copy, Fill, Transformed };
    struct Entry {
        Kind kind = Kind::Copy;
        SDL_Rect area{};  // on the target, inside the clip; the clip of a transformed draw
        bool opaque = false;
        SDL_Texture* texture = nullptr;
        int sourceX = 0;  // the source pixel drawn at the area's top-left corner
        int sourceY = 0;
        Modulation modulation;  // a fill's colour
        std::size_t transformed = 0;
    };

    void Add(Entry entry);
    void Cull();
    void Draw(SDL_Renderer* renderer, const Entry& entry, const SDL_Rect& area);

    SDL_Rect bounds_{};
    std::optional<SDL_Rect> clip_;
    std::vector<Entry> entries_;
    std::vector<Transformed> transformed_;
    std::vector<std::vector<SDL_Rect>> shown_;  // per entry, what stays visible of its area
};

}  // namespace backends::sdl
