/*
 * Holds scenes to the portrait shape by capping the screen's aspect at 540 / 960 = 0.5625 and
 * adapting a canvas's scaler.
 */
#include "scenes/common/PortraitShape.h"

#include "engine/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/ui/CanvasRatioController.h"

namespace zumbra::scenes {

void FitPortraitColumn(engine::Scene& scene) {
    scene.GetRuntime().Screen().SetWidestAspect(kPortraitWidth / kPortraitHeight);
}

void FollowScreenRatio(engine::GameObject& canvas) {
    auto& ratio = canvas.AddComponent<CanvasRatioController>();
    // Looked up once, so the scaler has to be on the canvas before this call.
    ratio.scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
}

}  // namespace zumbra::scenes
