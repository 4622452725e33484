/*
 * Turns a draw list into SDL calls along one of two paths, chosen once at construction. On a
 * software renderer the Plan overloads put commands into a BlitPlan, which draws them all at the
 * end of the frame; on others the Draw overloads call SDL at once. Both paths take their textures
 * from the same caches and end the caches' frame after the last draw. Commands run in list order,
 * and a clip command holds for those after it until the next one.
 */
#include "backends/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/BlitPlan.h"

namespace backends::sdl {
namespace {

Uint8 Channel(float value) {
    // Clamped before the conversion so that out-of-range values cannot wrap; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

BlitPlan::Modulation Modulation(const platform::Colour& colour) {
    return {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
}

void Tint(SDL_Texture* texture, const platform::Colour& colour) {
    SDL_SetTextureColorMod(texture, Channel(colour.r), Channel(colour.g), Channel(colour.b));
    SDL_SetTextureAlphaMod(texture, Channel(colour.a));
}

// Tested before the atlas is asked for, so an invisible sprite costs no lookup. Negative sizes
// count as invisible too.
bool DrawsNothing(const platform::SpriteCommand& command) {
    return command.tint.a <= 0.0f || command.destination.width <= 0.0f ||
           command.destination.height <= 0.0f;
}

SDL_RendererFlip Flip(const platform::SpriteCommand& command) {
    int flip = SDL_FLIP_NONE;
    if (command.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (command.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

// Whole pixels around the area, so nothing partly inside is cut.
SDL_Rect ClipArea(const platform::ClipCommand& command) {
    // An area from 10.4 with width 5.2 ends at 15.6, so the clip runs from 10 to 16 and is 6 wide.
    const int left = static_cast<int>(std::floor(command.area.x));
    const int top = static_cast<int>(std::floor(command.area.y));
    const int right = static_cast<int>(std::ceil(command.area.x + command.area.width));
    const int bottom = static_cast<int>(std::ceil(command.area.y + command.area.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software and leads to the direct path.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0U;
}

bool Inside(const SDL_Rect& part, SDL_Texture* texture) {
    // If the query fails, both sizes stay 0 and no part passes the test.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= width &&
           part.y + part.h <= height;
}

}  // namespace

// The initialisers of scaled_ and plan_ read software_. Members are initialised in the order the
// class declares them, so software_ has to be declared before both.
Painter::Painter(SDL_Renderer* renderer, SdlFonts& fonts, const std::filesystem::path& assetFolder)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      textures_(renderer, assetFolder),
      texts_(renderer, fonts),
      scaled_(renderer, software_),
      plan_(software_ ? std::make_unique<BlitPlan>() : nullptr) {}

// Defined here, where BlitPlan is a complete type, as deleting the plan requires.
Painter::~Painter() = default;

void Painter::Paint(const platform::DrawList& list) {
    if (plan_) {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        plan_->Begin(width, height,
                     {Channel(list.background.r), Channel(list.background.g),
                      Channel(list.background.b), Channel(list.background.a)});
        for (const platform::DrawCommand& command : list.commands) {
            // The overload is chosen by the command's type at compile time, so a new command type
            // needs both a Plan and a Draw overload before this builds.
            std::visit([this](const auto& c) { Plan(c); }, command);
        }
        // The plan points at textures from the caches until it has drawn them, so the caches'
        // EndFrame calls must stay after this.
        plan_->Submit(renderer_);
        texts_.EndFrame();
        scaled_.EndFrame();
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(list.background.r), Channel(list.background.g),
                           Channel(list.background.b), Channel(list.background.a));
    SDL_RenderClear(renderer_);
    // Draw for fills sets only the colour and relies on this mode for translucent ones.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const platform::DrawCommand& command : list.commands) {
        std::visit([this](const auto& c) { Draw(c); }, command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    scaled_.EndFrame();
}

void Painter::Draw(const platform::SpriteCommand& command) {
    SDL_Texture* texture = DrawsNothing(command) ? nullptr : textures_.Atlas(command.atlas);
    if (texture == nullptr) {
        return;
    }
    const SDL_Rect part{command.source.x, command.source.y, command.source.width,
                        command.source.height};
    const SDL_Rect* source = &part;
    SDL_FRect destination{command.destination.x, command.destination.y, command.destination.width,
                          command.destination.height};
    const int width = static_cast<int>(std::lround(destination.w));
    const int height = static_cast<int>(std::lround(destination.h));
    // The accelerated renderer scales well enough by itself unless it shrinks far.
    if (ScaledCopies::ShrinksFar(part, width, height)) {
        // Without a copy, the sprite is still drawn, scaled by SDL straight from the atlas.
        if (SDL_Texture* copy =
                scaled_.Get(texture, textures_.Pixels(texture), part, width, height, false)
                    .texture) {
            texture = copy;
            // The copy holds just the wanted part, so all of it is drawn. The destination takes
            // the copy's whole-pixel size, which keeps it from being scaled a second time; the
            // position may stay fractional.
            source = nullptr;
            destination.w = static_cast<float>(width);
            destination.h = static_cast<float>(height);
        }
    }
    // SDL keeps colour and alpha modulation with the texture, and sprites share an atlas, so it is
    // set anew before each copy.
    Tint(texture, command.tint);
    const SDL_RendererFlip flip = Flip(command);
    if (command.angleDegrees == 0.0f && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, source, &destination);
        return;
    }
    const SDL_FPoint pivot{command.pivot.x, command.pivot.y};
    SDL_RenderCopyExF(renderer_, texture, source, &destination,
                      static_cast<double>(command.angleDegrees), &pivot, flip);
}

void Painter::Draw(const platform::FillCommand& command) {
    if (command.colour.a <= 0.0f) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, Channel(command.colour.r), Channel(command.colour.g),
                           Channel(command.colour.b), Channel(command.colour.a));
    const SDL_FRect rect{command.destination.x, command.destination.y, command.destination.width,
                         command.destination.height};
    SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::Draw(const platform::TextCommand& command) {
    if (command.colour.a <= 0.0f) {
        return;
    }
    const TextCache::Entry line = texts_.Line(command.utf8, command.style, command.pixelSize);
    if (line.texture == nullptr) {
        return;
    }
    Tint(line.texture, command.colour);
    // Whole-pixel corners and the texture's own size keep the glyphs from being resampled and
    // blurred.
    const SDL_FRect destination{std::round(command.origin.x), std::round(command.origin.y),
                                static_cast<float>(line.width), static_cast<float>(line.height)};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &destination);
}

void Painter::Draw(const platform::ClipCommand& command) {
    if (!command.enabled) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ClipArea(command);
    SDL_RenderSetClipRect(renderer_, &clip);
}

// The software renderer's blend is the cost of a frame: every sprite is drawn unscaled from a
// copy at its drawn size, so the plan can cut it by alpha and drop what later opaque ones hide.
void Painter::Plan(const platform::SpriteCommand& command) {
    SDL_Texture* texture = DrawsNothing(command) ? nullptr : textures_.Atlas(command.atlas);
    if (texture == nullptr) {
        return;
    }
    const SDL_Rect part{command.source.x, command.source.y, command.source.width,
                        command.source.height};
    // Starts out as a transformed draw of the atlas part, which stays valid if none of the
    // unscaled cases below applies.
    BlitPlan::Transformed copy{texture,
                               part,
                               {command.destination.x, command.destination.y,
                                command.destination.width, command.destination.height},
                               static_cast<double>(command.angleDegrees),
                               {command.pivot.x, command.pivot.y},
                               SDL_FLIP_NONE,
                               Modulation(command.tint)};
    const int width = static_cast<int>(std::lround(copy.destination.w));
    const int height = static_cast<int>(std::lround(copy.destination.h));
    // Unscaled from `source`, cut into `pieces` (whole when null).
    bool unscaled = false;
    const std::vector<AlphaPiece>* pieces = nullptr;
    SDL_Rect source = part;
    // Compared after rounding: a part 51 wide drawn at 50.6 counts as unscaled here and needs no
    // copy.
    if (width != part.w || height != part.h) {
        if (const ScaledCopies::Found scaled = scaled_.Get(texture, textures_.Pixels(texture), part,
                                                           width, height, copy.modulation.Plain());
            scaled.texture != nullptr) {
            unscaled = true;
            copy.texture = scaled.texture;
            // An empty source means the whole texture, which is right for the copy, as it holds
            // only this part.
            copy.source.reset();
            copy.destination.w = static_cast<float>(width);
            copy.destination.h = static_cast<float>(height);
            pieces = scaled.pieces;
            source = {0, 0, width, height};
        }
    } else if (Inside(part, texture)) {
        unscaled = true;
        pieces = textures_.Pieces(texture, part);
    }
    copy.flip = Flip(command);
    // Where SDL's own arithmetic (corners truncated) would scale after all, it is left to SDL.
    const SDL_Rect area{static_cast<int>(copy.destination.x), static_cast<int>(copy.destination.y),
                        static_cast<int>(copy.destination.w), static_cast<int>(copy.destination.h)};
    // The sizes can still differ: the 51 wide part drawn at 50.6 truncates to 50 and goes to
    // AddTransformed. A scaled copy passes, since its destination was set to whole pixels above.
    if (unscaled && copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE && area.w == source.w &&
        area.h == source.h) {
        plan_->AddCopy(copy.texture, source, area.x, area.y, copy.modulation, pieces);
    } else {
        plan_->AddTransformed(copy);
    }
}

void Painter::Plan(const platform::FillCommand& command) {
    if (command.colour.a <= 0.0f) {
        return;
    }
    // The corners are passed on unrounded because AddFill truncates them itself.
    plan_->AddFill({command.destination.x, command.destination.y, command.destination.width,
                    command.destination.height},
                   {Channel(command.colour.r), Channel(command.colour.g), Channel(command.colour.b),
                    Channel(command.colour.a)});
}

void Painter::Plan(const platform::TextCommand& command) {
    if (command.colour.a <= 0.0f) {
        return;
    }
    const TextCache::Entry line = texts_.Line(command.utf8, command.style, command.pixelSize);
    if (line.texture == nullptr) {
        return;
    }
    // With no pieces given, the line is one blended entry: later opaque draws can hide it, but it
    // hides nothing itself.
    plan_->AddCopy(line.texture, {0, 0, line.width, line.height},
                   static_cast<int>(std::round(command.origin.x)),
                   static_cast<int>(std::round(command.origin.y)), Modulation(command.colour),
                   nullptr);
}

void Painter::Plan(const platform::ClipCommand& command) {
    if (!command.enabled) {
        plan_->SetClip(std::nullopt);
        return;
    }
    // An enabled clip of zero size intersects nothing, so the plan drops each following draw until
    // the clip changes or a new frame begins.
    plan_->SetClip(ClipArea(command));
}

}  // namespace backends::sdl
