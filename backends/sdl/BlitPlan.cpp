/*
 * Gathers a frame's draws as clipped entries, then replays only what stays visible. Begin has to
 * open each frame: it drops the old entries and lays the background down as the first one. Submit
 * runs Cull, which walks from the last entry to the first and cuts away what later opaque areas
 * cover, and then draws the remains in their original order. Textures are held as plain pointers,
 * so they must live until Submit returns.
 */
#include "backends/sdl/BlitPlan.h"

#include <algorithm>

namespace backends::sdl {
namespace {

// Past this many fragments a draw is left as it stands: cutting it further costs more blits
// than the hidden pixels would.
constexpr std::size_t kMaxFragments = 16;

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `area` less `cover`, as up to four rectangles appended to `out`.
void Subtract(const SDL_Rect& area, const SDL_Rect& cover, std::vector<SDL_Rect>& out) {
    if (!Overlap(area, cover)) {
        out.push_back(area);
        return;
    }
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;
    const int left = std::max(area.x, cover.x);
    const int top = std::max(area.y, cover.y);
    const int coverRight = std::min(right, cover.x + cover.w);
    const int coverBottom = std::min(bottom, cover.y + cover.h);
    // The strips above and below span the full width and the side strips only the covered rows, so
    // the results never overlap. A 10x10 area less a 2x2 cover at (4, 4) gives 10x4, 10x4, 4x2 and
    // 4x2, together 96 pixels.
    if (top > area.y) {
        out.push_back({area.x, area.y, area.w, top - area.y});
    }
    if (coverBottom < bottom) {
        out.push_back({area.x, coverBottom, area.w, bottom - coverBottom});
    }
    if (left > area.x) {
        out.push_back({area.x, top, left - area.x, coverBottom - top});
    }
    if (coverRight < right) {
        out.push_back({coverRight, top, right - coverRight, coverBottom - top});
    }
}

}  // namespace

void BlitPlan::Begin(int width, int height, const SDL_Color& background) {
    bounds_ = {0, 0, std::max(0, width), std::max(0, height)};
    // Has to happen before the background is added, or the last frame's clip would cut it.
    clip_.reset();
    entries_.clear();
    transformed_.clear();
    Entry clear;
    clear.kind = Kind::Fill;
    clear.area = bounds_;
    // Counts as opaque whatever its alpha, since a clear overwrites the target and does not blend.
    clear.opaque = true;
    clear.modulation = {background.r, background.g, background.b, background.a};
    Add(clear);
}

void BlitPlan::Add(Entry entry) {
    SDL_Rect limit = bounds_;
    if (clip_ && SDL_IntersectRect(&bounds_, &*clip_, &limit) == SDL_FALSE) {
        return;
    }
    // The outline of a rotated or scaled draw is not worked out; its area is the clip that Draw
    // sets around it.
    if (entry.kind == Kind::Transformed) {
        entry.area = limit;
        entries_.push_back(entry);
        return;
    }
    SDL_Rect area{};
    if (SDL_IntersectRect(&entry.area, &limit, &area) == SDL_FALSE) {
        return;
    }
    // Cutting the left or top edge moves the source along: a copy at x = -3 starts at 0 and reads
    // from 3 pixels further right.
    entry.sourceX += area.x - entry.area.x;
    entry.sourceY += area.y - entry.area.y;
    entry.area = area;
    entries_.push_back(entry);
}

void BlitPlan::AddCopy(SDL_Texture* texture, const SDL_Rect& source, int x, int y,
                       const Modulation& modulation, const std::vector<AlphaPiece>* pieces) {
    Entry entry;
    entry.texture = texture;
    entry.modulation = modulation;
    if (pieces == nullptr) {
        entry.area = {x, y, source.w, source.h};
        entry.sourceX = source.x;
        entry.sourceY = source.y;
        Add(entry);
        return;
    }
    for (const AlphaPiece& piece : *pieces) {
        entry.area = {x + piece.area.x, y + piece.area.y, piece.area.width, piece.area.height};
        entry.sourceX = source.x + piece.area.x;
        entry.sourceY = source.y + piece.area.y;
        // A tinted or faded piece has to be blended, so it may not hide what lies below.
        entry.opaque = piece.opaque && modulation.Plain();
        Add(entry);
    }
}

void BlitPlan::AddTransformed(const Transformed& copy) {
    Entry entry;
    entry.kind = Kind::Transformed;
    // An index stays valid when the vector grows and moves its elements, which a pointer would
    // not.
    entry.transformed = transformed_.size();
    transformed_.push_back(copy);
    Add(entry);
}

void BlitPlan::AddFill(const SDL_FRect& area, const SDL_Color& colour) {
    Entry entry;
    entry.kind = Kind::Fill;
    entry.area = {static_cast<int>(area.x), static_cast<int>(area.y),
                  std::max(static_cast<int>(area.w), 1), std::max(static_cast<int>(area.h), 1)};
    entry.modulation = {colour.r, colour.g, colour.b, colour.a};
    entry.opaque = colour.a == 255;
    Add(entry);
}

void BlitPlan::Cull() {
    shown_.resize(entries_.size());
    std::vector<SDL_Rect> covers;
    std::vector<SDL_Rect> cut;
    // Going backwards, covers holds only areas drawn after entry i, which are the ones that can
    // hide it.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const Entry& entry = entries_[i];
        std::vector<SDL_Rect>& shown = shown_[i];
        shown.assign(1, entry.area);
        if (entry.kind == Kind::Transformed) {
            continue;
        }
        // Starts with the cover pushed last, the one drawn soonest after this entry.
        for (auto cover = covers.rbegin(); cover != covers.rend() && !shown.empty(); ++cover) {
            if (!Overlap(entry.area, *cover)) {
                continue;
            }
            if (shown.size() == 1 && Inside(shown.front(), *cover)) {
                shown.clear();
                break;
            }
            // Stopping early only means hidden pixels are drawn and later painted over. The test
            // precedes the cut, so a list can end up longer than the limit.
            if (shown.size() > kMaxFragments) {
                break;
            }
            cut.clear();
            for (const SDL_Rect& part : shown) {
                Subtract(part, *cover, cut);
            }
            shown.swap(cut);
        }
        // The whole area is added even if partly hidden, because whatever hides it is opaque and
        // hides the entries below as well.
        if (entry.opaque) {
            covers.push_back(entry.area);
        }
    }
}

void BlitPlan::Submit(SDL_Renderer* renderer) {
    Cull();
    // Entries are already cut to their clip, so a clip set on the renderer could only remove
    // wanted pixels.
    SDL_RenderSetClipRect(renderer, nullptr);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        for (const SDL_Rect& area : shown_[i]) {
            Draw(renderer, entries_[i], area);
        }
    }
}

void BlitPlan::Draw(SDL_Renderer* renderer, const Entry& entry, const SDL_Rect& area) {
    const Modulation& m = entry.modulation;
    switch (entry.kind) {
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer,
                                       entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, m.r, m.g, m.b, m.a);
            SDL_RenderFillRect(renderer, &area);
            return;
        case Kind::Copy: {
            // Shifts the source by the fragment's offset in its entry: for an entry at x 100
            // reading from 20, a fragment at 130 reads from 50.
            const SDL_Rect source{entry.sourceX + area.x - entry.area.x,
                                  entry.sourceY + area.y - entry.area.y, area.w, area.h};
            SDL_SetTextureBlendMode(entry.texture,
                                    entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(entry.texture, m.r, m.g, m.b);
            SDL_SetTextureAlphaMod(entry.texture, m.a);
            SDL_RenderCopy(renderer, entry.texture, &source, &area);
            return;
        }
        case Kind::Transformed: {
            const Transformed& copy = transformed_[entry.transformed];
            // An area equal to the whole target needs no clip.
            const bool clipped = !SDL_RectEquals(&area, &bounds_);
            SDL_RenderSetClipRect(renderer, clipped ? &area : nullptr);
            SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(copy.texture, copy.modulation.r, copy.modulation.g,
                                   copy.modulation.b);
            SDL_SetTextureAlphaMod(copy.texture, copy.modulation.a);
            const SDL_Rect* source = copy.source ? &*copy.source : nullptr;
            if (copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer, copy.texture, source, &copy.destination);
            } else {
                SDL_RenderCopyExF(renderer, copy.texture, source, &copy.destination, copy.angle,
                                  &copy.pivot, copy.flip);
            }
            // The fills and copies that follow expect no clip on the renderer.
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
    }
}

}  // namespace backends::sdl
