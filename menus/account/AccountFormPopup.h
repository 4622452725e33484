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

// What the sign-in and sign-up popups share: an e-mail and a password field checked before
// anything is sent, the request sent from them kept until its answer comes, and hiding. A failed
// authentication (AuthenticationEndedEvent) or hiding forgets the request, so a late answer
// remembers nothing; the popup stays open after a failure for another try.
//
// Derived popups answer their button callbacks themselves (scene data binds them by the derived
// type) and add their own answer handler.
class AccountFormPopup : public engine::Component {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::InputField> emailText;
    engine::Handle<engine::ui::InputField> passwordText;
    Helpers::ApplicationSettings appSettings;
    engine::Handle<engine::ui::Label> header;
    engine::Handle<engine::ui::Label> cancel;
    // The authentication controller's RememberAccount (scene data).
    RememberAccountCall rememberAccount;

    [[nodiscard]] bool VerifyFields() const;

    void AuthenticationEndedHandler(
        const EventManagement::GameEvents::AuthenticationEndedEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    AccountFormPopup() = default;
    AccountFormPopup(const AccountFormPopup& other) = default;

    void BecameActive() override;
    void BecameInactive() override;

    // The fields as the request out, when they pass the check; null (nothing kept) otherwise.
    [[nodiscard]] const AccountRequest* SendFields();
    // The request out, if any.
    [[nodiscard]] const std::optional<AccountRequest>& Request() const { return request_; }
    void ForgetRequest() { request_.reset(); }
    void Hide();

private:
    std::optional<AccountRequest> request_;
};

}  // namespace Marrowgate::UI::Popups
