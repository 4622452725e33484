#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "foundation/events/AccountEvents.h"
#include "menus/account/AccountFormPopup.h"

namespace Marrowgate::UI::Popups {

// "PopupRegister", opened from the sign-in popup: creates an e-mail account for the stored
// display name (RegisterDataEvent). When this popup's request succeeds (SignedUpEvent) the
// account is remembered, the new account signed in (LoginDataEvent) and the popup hides. A
// failed creation leaves it open.
class RegisterPopup : public engine::Cloneable<RegisterPopup, AccountFormPopup> {
public:
    // Template data, besides the form's.
    engine::Handle<engine::ui::Label> register_;

    void OnRegisterClicked();
    void OnCancelClicked();

    void SignedUpHandler(const EventManagement::GameEvents::SignedUpEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;
};

}  // namespace Marrowgate::UI::Popups
