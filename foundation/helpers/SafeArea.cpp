/*
 * Turns the screen's safe area into a panel's anchors. Wake takes the panel and refreshes once;
 * after that each Update compares the current area with the last applied one and applies it only
 * when it differs.
 */
#include "foundation/helpers/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Marrowgate::Helpers {

void SafeArea::Wake() {
    Panel = engine::Handle<engine::ui::RectTransform>(
        Owner().GetComponent<engine::ui::RectTransform>());
    if (!Panel) {
        GetRuntime().Log().Error("SafeArea on " + Owner().Name() + " has no rectangle transform.");
    }
    Refresh();
}

void SafeArea::Update() {
    Refresh();
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r != LastSafeArea) {
        ApplySafeArea(r);
    }
}

engine::Rect SafeArea::GetSafeArea() const {
    return GetRuntime().Screen().SafeArea();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    const engine::Screen& screen = GetRuntime().Screen();
    // Returning before LastSafeArea is stored leaves the area pending, so a later refresh tries
    // again; it also avoids a division by zero.
    if (screen.Width() <= 0 || screen.Height() <= 0) {
        return;
    }
    LastSafeArea = r;
    const auto w = static_cast<float>(screen.Width());
    const auto h = static_cast<float>(screen.Height());
    // On a 1000 by 2000 screen, an area at (0, 100) of 1000 by 1800 gives the anchors (0, 0.05)
    // and (1, 0.95).
    if (engine::ui::RectTransform* panel = Panel.Get()) {
        if (!onlyTop) {
            panel->SetAnchorMin({r.x / w, r.y / h});
        }
        panel->SetAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
    }
    SafeAreaPositionY = r.y;
}

}  // namespace Marrowgate::Helpers
