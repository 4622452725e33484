#pragma once

#include <string>

#include "engine/Vector.h"
#include "platform/video/Geometry.h"

namespace engine {

// A named part of an atlas picture. Sizes come from the atlas index; the picture itself is
// decoded only by whoever draws it.
struct Sprite {
    std::string name;
    // The atlas's name; its picture is atlases/<atlas>.png in the asset folder.
    std::string atlas;
    // Pixels of the atlas picture, top-left origin as stored in the index.
    platform::PixelRect rect;
    // 0..1 from the lower-left corner of the sprite.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // Size in world units at scale 1.
    [[nodiscard]] Vector2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

}  // namespace engine
