#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/texts/ApplicationSettings.h"
#include "menus/account/AccountRequest.h"

namespace Marrowgate::UI::Popups {

// "PopupLogin", opened by the lobby's sign-in button: e-mail and password (masked) go to the
// online coordinator as LoginDataEvent. When that sign-in completes (SignedInUserEvent while this
// popup's request is out) the display name is stored, the account remembered with the e-mail
// and password of the request, and the popup hides; a sign-in that completes for anything else
// (a silent sign-in at start) remembers nothing. A failed sign-in leaves it open.
class LoginPopup : public engine::Cloneable<LoginPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::InputField> emailText;
    engine::Handle<engine::ui::InputField> passwordText;
    Helpers::ApplicationSettings appSettings;
    engine::Handle<engine::ui::Label> header;
    engine::Handle<engine::ui::Label> signup;
    engine::Handle<engine::ui::Label> forgot;
    engine::Handle<engine::ui::Label> login;
    engine::Handle<engine::ui::Label> cancel;
    // The authentication controller's RememberAccount (scene data).
    RememberAccountCall rememberAccount;

    void OnLoginClicked();
    void OnCancelClicked();
    void RegisterButtonClicked();
    void ForgotButtonClicked();
    [[nodiscard]] bool VerifyFields() const;

    void SignedInUserHandler(const EventManagement::GameEvents::SignedInUserEvent& eventDetails);
    void AuthenticationEndedHandler(
        const EventManagement::GameEvents::AuthenticationEndedEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;

private:
    void Hide();

    std::optional<AccountRequest> request_;
};

}  // namespace Marrowgate::UI::Popups
