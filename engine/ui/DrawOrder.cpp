/*
 * Builds the full drawing order of a frame from sprite renderers, canvases and immediate-GUI
 * components. Find() gathers sprites and GUI components in one walk, takes the canvases from
 * CanvasOrder::Collect, and merges the in-world ones with the sprites by sorting. Collect() reuses
 * the remembered result where it can and refreshes its canvases either way.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RememberedWalk.h"

namespace engine::ui {

DrawOrder DrawOrder::Find(Runtime& runtime) {
    DrawOrder found;
    const SortingLayers& layers = runtime.Get<SortingLayers>();
    std::size_t sequence = 0;
    runtime.Scenes().VisitActive([&](GameObject& object) {
        // Must advance once per visited object, as in CanvasOrder::Find, or sprites and canvases
        // of equal layer and order would interleave wrongly.
        ++sequence;
        for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>()) {
            if (renderer->Enabled()) {
                found.world.push_back({renderer, nullptr, layers.IndexOf(renderer->SortingLayer()),
                                       renderer->SortingOrder(), sequence});
            }
        }
        for (GuiComponent* gui : object.GetComponents<GuiComponent>()) {
            if (gui->Enabled()) {
                // Never sorted afterwards, so these keep the order of the walk.
                found.guis.push_back(gui);
            }
        }
        return false;
    });
    CanvasOrder canvases = CanvasOrder::Collect(runtime);
    for (const OrderedCanvas& canvas : canvases.inWorld) {
        found.world.push_back(
            {nullptr, canvas.canvas, canvas.layer, canvas.order, canvas.sequence});
    }
    // A sprite and a canvas on the same object can tie on all three keys; the stable sort then
    // keeps the sprite first, because sprites were added first.
    std::stable_sort(
        found.world.begin(), found.world.end(), [](const DrawnInWorld& a, const DrawnInWorld& b) {
            return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
        });
    // Already sorted by CanvasOrder, so it is taken over as it is.
    found.overlay = std::move(canvases.overlay);
    return found;
}

// Every drawn frame asks for it; the walk and the sort run again only after a change.
DrawOrder DrawOrder::Collect(Runtime& runtime) {
    auto& remembered = runtime.Get<RememberedWalk<DrawOrder>>();
    if (const DrawOrder* kept = remembered.Find(runtime)) {
        // This path does not go through CanvasOrder::Collect, so the canvases have to be refreshed
        // here; sprite entries have a null canvas and are passed over.
        for (const DrawnInWorld& entry : kept->world) {
            if (entry.canvas != nullptr) {
                entry.canvas->Refresh();
            }
        }
        for (const OrderedCanvas& entry : kept->overlay) {
            entry.canvas->Refresh();
        }
        return *kept;
    }
    return remembered.Remember(runtime, Find(runtime));
}

}  // namespace engine::ui
