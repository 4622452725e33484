#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/OnlineMatchEvents.h"

namespace Marrowgate::UI::Popups {

// "PopupConnectionLost": the own-connection or the opponent text of the SetTimeoutPopupEvent
// raised right after it was shown, placed between the two player areas. OK ends the match kind
// (with the "Multiplayer" analytics event while one is set) and loads "Menu".
class ConnectionLostPopup : public engine::Cloneable<ConnectionLostPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::RectTransform> container;
    engine::Handle<engine::ui::RectTransform> subContainer;
    engine::Handle<engine::ui::Label> containerText;

    void SetTimeoutPopupHandler(
        const EventManagement::GameEvents::SetTimeoutPopupEvent& eventDetails);
    void OKButtonClicked();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
};

}  // namespace Marrowgate::UI::Popups
