#pragma once

namespace engine::ui {
class RectTransform;
}

namespace Marrowgate::Helpers {

// Where the table's banner-like popups (the sweep and announcement banners, the finish popup
// and the connection-lost popup) sit: centred between the player's area at the bottom and the
// opponent's area at the top, lifted by half the safe area's bottom offset.
//
// The areas' heights are canvas units (rectangle heights), while the screen height and the
// safe-area offset are screen pixels; both pixel values are turned into canvas units with the
// popup canvas's scale factor before they are combined, so the result is the vertical anchored
// position of a container centred on the screen, in canvas units, at every window size. With a
// scale factor of 1 it is P + (H - (P + E)) * 0.5 - H * 0.5 - S * 0.5.
[[nodiscard]] float PopupYBetweenAreas(float screenHeightPixels, float canvasScaleFactor,
                                       float playerAreaHeight, float enemyAreaHeight,
                                       float safeAreaPositionYPixels);

// Moves `container` vertically to that position; its horizontal anchored position stays. The
// scale factor is that of the container's canvas, the screen that of its runtime.
void PlaceBetweenAreas(engine::ui::RectTransform& container, float playerAreaHeight,
                       float enemyAreaHeight, float safeAreaPositionYPixels);

}  // namespace Marrowgate::Helpers
