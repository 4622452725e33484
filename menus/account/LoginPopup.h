#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "foundation/events/AccountEvents.h"
#include "menus/account/AccountFormPopup.h"

namespace Marrowgate::UI::Popups {

// "PopupLogin", opened by the lobby's sign-in button: e-mail and password (masked) go to the
// online coordinator as LoginDataEvent. When that sign-in completes (SignedInUserEvent while this
// popup's request is out) the display name is stored, the account remembered with the e-mail
// and password of the request, and the popup hides; a sign-in that completes for anything else
// (a silent sign-in at start) remembers nothing. A failed sign-in leaves it open.
class LoginPopup : public engine::Cloneable<LoginPopup, AccountFormPopup> {
public:
    // Template data, besides the form's.
    engine::Handle<engine::ui::Label> signup;
    engine::Handle<engine::ui::Label> forgot;
    engine::Handle<engine::ui::Label> login;

    void OnLoginClicked();
    void OnCancelClicked();
    void RegisterButtonClicked();
    void ForgotButtonClicked();

    void SignedInUserHandler(const EventManagement::GameEvents::SignedInUserEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;
};

}  // namespace Marrowgate::UI::Popups
