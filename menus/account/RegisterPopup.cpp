#include "menus/account/RegisterPopup.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/account/AccountFields.h"
#include "menus/common/MenuServices.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

}  // namespace

void RegisterPopup::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&RegisterPopup::SignedUpHandler>(this));
    bus.AddListener(Listener<&RegisterPopup::AuthenticationEndedHandler>(this));
}

void RegisterPopup::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&RegisterPopup::SignedUpHandler>(this));
    bus.RemoveListener(Listener<&RegisterPopup::AuthenticationEndedHandler>(this));
}

void RegisterPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(header, ToUpperCaption(texts.GetSignUpString()));
    SetText(register_, ToUpperCaption(texts.GetSignUpString()));
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

bool RegisterPopup::VerifyFields() const {
    const AccountRequest typed = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    return UI::VerifyFields(GetRuntime(), appSettings, typed.email, typed.password);
}

void RegisterPopup::OnRegisterClicked() {
    if (!VerifyFields()) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    request_ = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    Raise(runtime, RegisterDataEvent(Preferences(runtime).GetString("PlayerName", ""),
                                     request_->email, request_->password));
}

void RegisterPopup::SignedUpHandler(const SignedUpEvent&) {
    if (!request_) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    const AccountRequest created = *request_;
    created.Remember(rememberAccount);
    Preferences(runtime).Save();
    Raise(runtime, LoginDataEvent(created.email, created.password));
    Hide();
}

void RegisterPopup::AuthenticationEndedHandler(const AuthenticationEndedEvent&) {
    request_.reset();
}

void RegisterPopup::OnCancelClicked() {
    Hide();
}

void RegisterPopup::Hide() {
    request_.reset();
    if (auto* popup = thisPopup.Get()) {
        popup->Hide();
    }
}

void RegisterPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    emailText = map.Remap(emailText);
    passwordText = map.Remap(passwordText);
    header = map.Remap(header);
    register_ = map.Remap(register_);
    cancel = map.Remap(cancel);
}

}  // namespace Marrowgate::UI::Popups
