#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "foundation/events/AccountEvents.h"

namespace Marrowgate::UI::Popups {

// "PopupForgot", opened from the sign-in popup: asks for a password-reset mail
// (ForgotDataEvent). When the request has finished it says "Check your email" for every answer
// of the server, so whether the address has an account is not told, or the connection error
// when the request never reached the server; then it hides. Submit is off while the request is
// out; cancel always closes.
class ForgotPopup : public engine::Cloneable<ForgotPopup> {
public:
    static constexpr const char* checkYourEmail = "Check your email";

    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::InputField> emailText;
    engine::Handle<engine::ui::Button> submitButton;
    engine::Handle<engine::ui::Label> header;
    engine::Handle<engine::ui::Label> submit;
    engine::Handle<engine::ui::Label> cancel;

    void OnForgotClicked();
    void OnCancelClicked();

    void ForgotResultHandler(const EventManagement::GameEvents::ForgotResultEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;

private:
    bool requestOut_ = false;
};

}  // namespace Marrowgate::UI::Popups
