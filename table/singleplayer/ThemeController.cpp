/*
 * Keeps the theme flag and the interface in step with the device's night mode. Start sets the flag
 * alone; the navigation message first goes out from Update, through FollowDevice. Resume and focus
 * take the longer path, which also re-skins the cards.
 */
#include "table/singleplayer/ThemeController.h"

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/ui/NavigationMessages.h"
#include "table/singleplayer/GameController.h"
#include "table/singleplayer/MyPlugin.h"

namespace Marrowgate::Controllers {

namespace {

void SetThemeFlag(bool dark) {
    if (auto* values = Marrowgate::Helpers::StaticValues::Instance()) {
        values->themeFlag = dark;
    }
}

}  // namespace

void ThemeController::Start() {
    SetThemeFlag(Marrowgate::Helpers::MyPlugin::IsDakModeSet(GetRuntime()));
    GetRuntime().Time().SetTargetFrameRate(TargetFrameRate);
}

void ThemeController::Update() {
    // Compared before the increment: frame starts at 1, so the calls see 1, 2 and 3, and the third
    // one matches.
    if (frame == FollowFrame) {
        FollowDevice();
    }
    ++frame;
}

void ThemeController::ApplicationPause(bool paused) {
    if (!paused) {
        FollowDeviceAndReSkin();
    }
}

void ThemeController::ApplicationFocus(bool focused) {
    if (focused) {
        FollowDeviceAndReSkin();
    }
}

void ThemeController::FollowDevice() {
    engine::Runtime& runtime = GetRuntime();
    const bool dark = Marrowgate::Helpers::MyPlugin::IsDakModeSet(runtime);
    SetThemeFlag(dark);
    runtime.Get<engine::ui::UiFramework>().Navigate(dark ? Marrowgate::UI::kNavigateDarkMode
                                                         : Marrowgate::UI::kNavigateLightMode);
}

void ThemeController::FollowDeviceAndReSkin() {
    // The flag has to be set before the cards are re-skinned for the theme.
    FollowDevice();
    if (GameController* driver = GameController::Instance()) {
        driver->SetCardsOnTheme();
    }
}

}  // namespace Marrowgate::Controllers
