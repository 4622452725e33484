/*
 * Brings the player from an older table back to the main menu; the back arrow takes the same path
 * once no advert is in the way.
 */
#include "table/older/ReturnToMainMenu.h"

#include "engine/Runtime.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"

namespace Brontix {

// The flag is set before the scene change so the carrier has it when the menu loads; a missing
// carrier does not stop the return.
void ReturnToMainMenu(engine::Runtime& runtime, std::string_view who, bool returnFromSinglePlayer) {
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, who)) {
        carrier->returnFromSinglePlayer = returnFromSinglePlayer;
    }
    runtime.Get<Marrowgate::EventManagement::EventManager>().Raise(
        Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
            Marrowgate::Enums::SfxType::ButtonClick));
    runtime.Scenes().Load("MainMenu");
}

void BackArrowReleased(engine::Runtime& runtime, bool returnFromSinglePlayer) {
    const auto* adverts = MainMenu_PersistantObject::Adverts(runtime, true);
    if (adverts != nullptr && adverts->IsShowing) {
        return;
    }
    ReturnToMainMenu(runtime, "Back arrow", returnFromSinglePlayer);
}

}  // namespace Brontix
