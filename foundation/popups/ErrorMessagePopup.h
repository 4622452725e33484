#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "foundation/events/PopupEvents.h"

namespace Marrowgate::UI::Popups {

// The error popup "PopupErrorMessage": shows the text of the SetErrorMessageEvent raised right
// after it was shown. Its close button is the template's (the UI framework hides the popup).
class ErrorMessagePopup : public engine::Cloneable<ErrorMessagePopup> {
public:
    // Template data: the label of the message.
    engine::Handle<engine::ui::Label> errorMessageText;

    void SetErrorMessageHandler(
        const EventManagement::GameEvents::SetErrorMessageEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
};

}  // namespace Marrowgate::UI::Popups
