#pragma once

#include <optional>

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

// "PopupRegister", opened from the sign-in popup: creates an e-mail account for the stored
// display name (RegisterDataEvent). When this popup's request succeeds (SignedUpEvent) the
// account is remembered, the new account signed in (LoginDataEvent) and the popup hides. A
// failed creation leaves it open.
class RegisterPopup : public engine::Cloneable<RegisterPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::InputField> emailText;
    engine::Handle<engine::ui::InputField> passwordText;
    Helpers::ApplicationSettings appSettings;
    engine::Handle<engine::ui::Label> header;
    engine::Handle<engine::ui::Label> register_;
    engine::Handle<engine::ui::Label> cancel;
    RememberAccountCall rememberAccount;

    void OnRegisterClicked();
    void OnCancelClicked();
    [[nodiscard]] bool VerifyFields() const;

    void SignedUpHandler(const EventManagement::GameEvents::SignedUpEvent& eventDetails);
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
