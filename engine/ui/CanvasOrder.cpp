/*
 * Lists the active root canvases in two sorted groups, those drawn in the world and the overlays.
 * Find() walks the scenes, refreshes each root canvas and sorts the result. Collect() returns the
 * remembered answer while it still holds and otherwise stores a new one from Find(). Both leave
 * the listed canvases refreshed.
 */
#include "engine/ui/CanvasOrder.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RememberedWalk.h"

namespace engine::ui {

CanvasOrder CanvasOrder::Find(Runtime& runtime) {
    CanvasOrder order;
    const SortingLayers& layers = runtime.Get<SortingLayers>();
    std::size_t sequence = 0;
    runtime.Scenes().VisitActive([&](GameObject& object) {
        // Counts every visited object, with or without a canvas, so the numbers can be compared
        // with those DrawOrder::Find takes from the same kind of walk.
        ++sequence;
        auto* canvas = object.GetComponent<Canvas>();
        // A canvas nested under another enabled canvas is left out, since Canvas::Of then gives
        // the outer one.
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
    // Layer outranks order: layer 0 with order 5 comes before layer 1 with order 0.
    std::stable_sort(order.inWorld.begin(), order.inWorld.end(), byLayer);
    // Overlays ignore the sorting layer; equal orders fall back to hierarchy order.
    std::stable_sort(order.overlay.begin(), order.overlay.end(),
                     [](const OrderedCanvas& a, const OrderedCanvas& b) {
                         return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                     });
    return order;
}

// Layouts, drawing and every hit test ask for it each frame; the walk runs again only after the
// scenes' structure or a canvas's order changed.
CanvasOrder CanvasOrder::Collect(Runtime& runtime) {
    auto& remembered = runtime.Get<RememberedWalk<CanvasOrder>>();
    if (const CanvasOrder* kept = remembered.Find(runtime)) {
        // The screen size or camera may have changed while the order did not, so a remembered
        // answer still needs its canvases refreshed.
        for (const auto* group : {&kept->inWorld, &kept->overlay}) {
            for (const OrderedCanvas& entry : *group) {
                entry.canvas->Refresh();
            }
        }
        return *kept;
    }
    return remembered.Remember(runtime, Find(runtime));
}

}  // namespace engine::ui
