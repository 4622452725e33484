#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::ui {

class Canvas;

struct OrderedCanvas {
    Canvas* canvas = nullptr;
    int layer = 0;             // sorting layer index (camera and world canvases)
    int order = 0;             // sorting order
    std::size_t sequence = 0;  // hierarchy order among all active objects

    friend bool operator==(const OrderedCanvas&, const OrderedCanvas&) = default;
};

// The active root canvases of the runtime, each group in drawing order (first drawn first):
// the camera and world canvases (drawn among the sprites) and the overlay canvases (drawn last).
struct CanvasOrder {
    std::vector<OrderedCanvas> inWorld;
    std::vector<OrderedCanvas> overlay;

    friend bool operator==(const CanvasOrder&, const CanvasOrder&) = default;

    // Refreshes every canvas it returns. Remembered until the scenes' structure version or the
    // sorting layers move (canvas modes, layers and orders move the structure version).
    [[nodiscard]] static CanvasOrder Collect(Runtime& runtime);
    // The same answer, walking the scenes every time.
    [[nodiscard]] static CanvasOrder Find(Runtime& runtime);
};

}  // namespace engine::ui
