#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Marrowgate::Helpers {

// Fits its UI panel to the screen's safe area (the part free of notches and rounded corners):
// the panel's anchors become the safe area's share of the screen, checked every frame, so a
// rotation or a new cut-out is followed within one frame. SafeAreaPositionY, the safe area's
// bottom offset in screen pixels, places the table's banner-like popups.
//
// A screen without a size has no shares: nothing is applied until it has one.
class SafeArea : public engine::Component {
public:
    // Scene data: adjust only the upper-right anchor.
    bool onlyTop = false;

    // The panel's rectangle, taken from this object when it wakes.
    engine::Handle<engine::ui::RectTransform> Panel;
    // The safe area last applied; none equals (0, 0, 0, 0), so the first refresh applies.
    engine::Rect LastSafeArea;
    float SafeAreaPositionY = 0.0F;

    void Refresh();
    [[nodiscard]] engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);

protected:
    void Wake() override;
    void Update() override;
};

}  // namespace Marrowgate::Helpers
