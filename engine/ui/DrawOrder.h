#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/CanvasOrder.h"

namespace engine {
class Runtime;
class SpriteRenderer;
}  // namespace engine

namespace engine::ui {

class GuiComponent;

// One entry of the world pass: a sprite renderer or a camera or world canvas.
struct DrawnInWorld {
    SpriteRenderer* sprite = nullptr;  // null for a canvas
    Canvas* canvas = nullptr;          // null for a sprite
    int layer = 0;
    int order = 0;
    std::size_t sequence = 0;  // hierarchy order among all active objects

    friend bool operator==(const DrawnInWorld&, const DrawnInWorld&) = default;
};

// What a frame draws, first drawn first: the enabled sprite renderers and the camera and world
// canvases interleaved by sorting layer, order and hierarchy order, then the overlay canvases by
// sorting order, then the enabled immediate-GUI components in hierarchy order. A renderer
// without a sprite is listed and draws nothing.
struct DrawOrder {
    std::vector<DrawnInWorld> world;
    std::vector<OrderedCanvas> overlay;
    std::vector<GuiComponent*> guis;

    friend bool operator==(const DrawOrder&, const DrawOrder&) = default;

    // Refreshes every canvas it lists. Remembered until the scenes' structure version or the
    // sorting layers move, as CanvasOrder::Collect is.
    [[nodiscard]] static DrawOrder Collect(Runtime& runtime);
    // The same answer, walking the scenes every time.
    [[nodiscard]] static DrawOrder Find(Runtime& runtime);
};

}  // namespace engine::ui
