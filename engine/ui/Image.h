#pragma once

#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite stretched over the object's rectangle (or, with preserve aspect, the largest part of
// it with the sprite's proportions, centred), tinted by the colour. Without a sprite it is a
// plain rectangle in its colour.
class Image : public Cloneable<Image, Graphic> {
public:
    Image() = default;
    explicit Image(const Sprite* sprite) : sprite_(sprite) {}

    // Sprites come from the SpriteLibrary and outlive every image.
    [[nodiscard]] const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // A backdrop (a screen's background, a popup's veil) laid out over the screen also covers
    // the window's sides when the screen is a column of a wider window.
    [[nodiscard]] bool Backdrop() const { return backdrop_; }
    void SetBackdrop(bool backdrop) { backdrop_ = backdrop; }

    // The part of the rectangle the picture covers, in local units.
    [[nodiscard]] engine::Rect DrawnArea() const;

    void Paint(PaintContext& context, float groupAlpha) override;

private:
    const Sprite* sprite_ = nullptr;
    bool preserveAspect_ = false;
    bool backdrop_ = false;
};

}  // namespace engine::ui
