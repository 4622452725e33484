/*
 * Runs the button's click as three separate steps: a handle or tag lookup that yields null skips
 * only its own step, so the click sound is raised even without overlay or carrier.
 */
#include "menus/olderonline/MainMenu_MultiPlayerButton.h"

#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "menus/common/MenuServices.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"

void MainMenu_MultiPlayerButton::OnClick() {
    if (auto* overlay = multiPlayerLoading_Controller.Get()) {
        overlay->SetShown(true);
    }
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(GetRuntime(), "Multiplayer button")) {
        carrier->singlePlayer = false;
    }
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
}
