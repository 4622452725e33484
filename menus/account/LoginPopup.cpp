#include "menus/account/LoginPopup.h"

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

void LoginPopup::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&LoginPopup::SignedInUserHandler>(this));
    bus.AddListener(Listener<&LoginPopup::AuthenticationEndedHandler>(this));
}

void LoginPopup::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&LoginPopup::SignedInUserHandler>(this));
    bus.RemoveListener(Listener<&LoginPopup::AuthenticationEndedHandler>(this));
}

void LoginPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(header, ToUpperCaption(texts.GetLoginString()));
    SetText(login, ToUpperCaption(texts.GetLoginString()));
    SetText(signup, texts.GetSignUpString());
    SetText(forgot, texts.GetForgotString());
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

bool LoginPopup::VerifyFields() const {
    const AccountRequest typed = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    return UI::VerifyFields(GetRuntime(), appSettings, typed.email, typed.password);
}

void LoginPopup::OnLoginClicked() {
    if (!VerifyFields()) {
        return;
    }
    request_ = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    Raise(GetRuntime(), LoginDataEvent(request_->email, request_->password));
}

void LoginPopup::SignedInUserHandler(const SignedInUserEvent& eventDetails) {
    if (!request_) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = Preferences(runtime);
    preferences.SetString("PlayerName", eventDetails.Username);
    request_->Remember(rememberAccount);
    request_.reset();
    preferences.Save();
    Raise(runtime,
          SetPlayerNameEvent(eventDetails.Username, preferences.GetString("FlagName", "")));
    Hide();
}

void LoginPopup::AuthenticationEndedHandler(const AuthenticationEndedEvent&) {
    // The coordinator shows why; the popup stays for another try.
    request_.reset();
}

void LoginPopup::RegisterButtonClicked() {
    Hide();
    ShowPopup(GetRuntime(), "PopupRegister");
}

void LoginPopup::ForgotButtonClicked() {
    Hide();
    ShowPopup(GetRuntime(), "PopupForgot");
}

void LoginPopup::OnCancelClicked() {
    Hide();
}

void LoginPopup::Hide() {
    request_.reset();
    if (auto* popup = thisPopup.Get()) {
        popup->Hide();
    }
}

void LoginPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    emailText = map.Remap(emailText);
    passwordText = map.Remap(passwordText);
    header = map.Remap(header);
    signup = map.Remap(signup);
    forgot = map.Remap(forgot);
    login = map.Remap(login);
    cancel = map.Remap(cancel);
}

}  // namespace Marrowgate::UI::Popups
