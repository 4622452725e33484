#include "table/singleplayer/GameView.h"

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/ui/NavigationMessages.h"

namespace Marrowgate::UI::Views {

void GameView::BackToMenu() {
    engine::Runtime& runtime = GetRuntime();
    runtime.Get<engine::ui::UiFramework>().Navigate(Marrowgate::UI::kNavigateMenu);
    if (auto* adverts = Marrowgate::Controllers::AdmobController::Instance()) {
        adverts->RequestBanner();
    }
    runtime.Scenes().Load("Menu");
}

}  // namespace Marrowgate::UI::Views
