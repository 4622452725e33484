/*
 * Computes and applies the vertical position of a popup: PlaceBetweenAreas gathers the
 * measurements from the engine, and PopupYBetweenAreas does the arithmetic on plain numbers.
 */
#include "table/singleplayer/PopupPlacement.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Marrowgate::Helpers {

float PopupYBetweenAreas(float screenHeightPixels, float canvasScaleFactor, float playerAreaHeight,
                         float enemyAreaHeight, float safeAreaPositionYPixels) {
    // A zero or negative factor counts as 1, which avoids a division by zero.
    const float scale = canvasScaleFactor > 0.0F ? canvasScaleFactor : 1.0F;
    const float screenHeight = screenHeightPixels / scale;
    const float safeAreaY = safeAreaPositionYPixels / scale;
    // With 2000 pixels at scale 2, areas of 200 and 100 and an offset of 40 pixels: 200 + (1000 -
    // 300) * 0.5 - 500 - 10 = 40.
    return playerAreaHeight + (screenHeight - (playerAreaHeight + enemyAreaHeight)) * 0.5F -
           screenHeight * 0.5F - safeAreaY * 0.5F;
}

void PlaceBetweenAreas(engine::ui::RectTransform& container, float playerAreaHeight,
                       float enemyAreaHeight, float safeAreaPositionYPixels) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(container.Owner());
    // Without a canvas, pixels count as canvas units.
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
    const auto screenHeight = static_cast<float>(container.GetRuntime().Screen().Height());
    engine::Vector2 position = container.AnchoredPosition();
    position.y = PopupYBetweenAreas(screenHeight, scale, playerAreaHeight, enemyAreaHeight,
                                    safeAreaPositionYPixels);
    container.SetAnchoredPosition(position);
}

}  // namespace Marrowgate::Helpers
