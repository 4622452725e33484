#include "engine/ui/CanvasOrder.h"

#include <algorithm>
#include <cstdint>

#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The last walk's answer, kept in the runtime so it lives and dies with its scenes.
struct RememberedCanvasOrder {
    std::uint64_t structure = 0;
    std::uint64_t layers = 0;
    bool valid = false;
    CanvasOrder order;
};

}  // namespace

CanvasOrder CanvasOrder::Find(Runtime& runtime) {
    CanvasOrder order;
    const SortingLayers& layers = runtime.Get<SortingLayers>();
    std::size_t sequence = 0;
    runtime.Scenes().VisitActive([&](GameObject& object) {
        ++sequence;
        auto* canvas = object.GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->Enabled() || Canvas::Of(object) != canvas) {
            return false;
        }
        canvas->Refresh();
        OrderedCanvas entry{canvas, layers.IndexOf(canvas->SortingLayer()), canvas->SortingOrder(),
                            sequence};
        (canvas->Mode() == Canvas::RenderMode::ScreenOverlay ? order.overlay : order.inWorld)
            .push_back(entry);
        return false;
    });
    const auto byLayer = [](const OrderedCanvas& a, const OrderedCanvas& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    };
    std::stable_sort(order.inWorld.begin(), order.inWorld.end(), byLayer);
    std::stable_sort(order.overlay.begin(), order.overlay.end(),
                     [](const OrderedCanvas& a, const OrderedCanvas& b) {
                         return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                     });
    return order;
}

// Layouts, drawing and every hit test ask for it each frame; the walk runs again only after the
// scenes' structure or a canvas's order changed.
CanvasOrder CanvasOrder::Collect(Runtime& runtime) {
    auto& remembered = runtime.Get<RememberedCanvasOrder>();
    const std::uint64_t structure = runtime.Scenes().StructureVersion();
    const std::uint64_t layers = runtime.Get<SortingLayers>().Version();
    if (remembered.valid && remembered.structure == structure && remembered.layers == layers) {
        for (const auto* group : {&remembered.order.inWorld, &remembered.order.overlay}) {
            for (const OrderedCanvas& entry : *group) {
                entry.canvas->Refresh();
            }
        }
        return remembered.order;
    }
    CanvasOrder order = Find(runtime);
    remembered = {structure, layers, true, order};
    return order;
}

}  // namespace engine::ui
