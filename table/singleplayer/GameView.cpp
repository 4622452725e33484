/*
 * Leaves the table for the menu: it logs a finished online match, clears the match kind, navigates
 * the UI, requests a banner advert and loads the menu scene last.
 */
#include "table/singleplayer/GameView.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/ui/NavigationMessages.h"
#include "platform/cloud/Analytics.h"

namespace Marrowgate::UI::Views {

void GameView::BackToMenu() {
    engine::Runtime& runtime = GetRuntime();
    using Enums::CurrentMultiplayerGameType;
    using Enums::MultiplayerGameType;
    // Read before the reset below, because the event needs the name of the kind that is ending.
    const MultiplayerGameType kind = CurrentMultiplayerGameType::Get(runtime);
    if (kind != MultiplayerGameType::None) {
        if (auto* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
            analytics->LogEvent("Multiplayer", Enums::MultiplayerGameTypeName(kind),
                                std::string("Finished"));
        }
    }
    // Runs even when analytics are closed, so the kind cannot carry over into the next match.
    CurrentMultiplayerGameType::Set(runtime, MultiplayerGameType::None);
    runtime.Get<engine::ui::UiFramework>().Navigate(Marrowgate::UI::kNavigateMenu);
    if (auto* adverts = Marrowgate::Controllers::AdmobController::Instance()) {
        adverts->RequestBanner();
    }
    runtime.Scenes().Load("Menu");
}

}  // namespace Marrowgate::UI::Views
