#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fadable.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, sorted by layer, then order, then hierarchy order.
// Enabled is the component's enabled flag; bounds are valid while disabled and right after a
// scale or position change, since they are computed on every read.
class SpriteRenderer : public Cloneable<SpriteRenderer>, public Fadable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}

    // Null draws nothing. Sprites come from the SpriteLibrary and outlive every renderer.
    [[nodiscard]] const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }

    [[nodiscard]] const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::string layer);
    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    [[nodiscard]] bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    // A backdrop (the table's felt) laid out over the screen also covers the window's sides when
    // the screen is a column of a wider window; everything else is clipped to the column.
    [[nodiscard]] bool Backdrop() const { return backdrop_; }
    void SetBackdrop(bool backdrop) { backdrop_ = backdrop; }

    // World-space rectangle the sprite covers: sprite size × lossy scale, placed by the pivot
    // at the world position. Empty (at the position) without a sprite.
    [[nodiscard]] Rect Bounds() const;

private:
    const Sprite* sprite_ = nullptr;
    Color color_;
    std::string sortingLayer_{"Default"};
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool backdrop_ = false;
};

}  // namespace engine
