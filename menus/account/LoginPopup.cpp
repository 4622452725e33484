/*
 * Adds the sign-in steps to the shared account form: a click sends the checked fields, and a
 * completed sign-in is matched against the request still kept by the form. Moving to the register
 * or forgot popup hides this one first, which also drops that request. The name and flag then go
 * on to the rest of the game through preferences and an event.
 */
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
    GetRuntime().Get<EventManager>().AddListener(Listener<&LoginPopup::SignedInUserHandler>(this));
    // The form's own listener is added by the base, so without this call a failed authentication
    // would not clear the request; BecameInactive mirrors it.
    AccountFormPopup::BecameActive();
}

void LoginPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&LoginPopup::SignedInUserHandler>(this));
    AccountFormPopup::BecameInactive();
}

void LoginPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(header, ToUpperCaption(texts.GetLoginString()));
    SetText(login, ToUpperCaption(texts.GetLoginString()));
    SetText(signup, texts.GetSignUpString());
    SetText(forgot, texts.GetForgotString());
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

void LoginPopup::OnLoginClicked() {
    // Null means the fields did not pass the check, and then no event goes out.
    if (const AccountRequest* sent = SendFields()) {
        Raise(GetRuntime(), LoginDataEvent(sent->email, sent->password));
    }
}

void LoginPopup::SignedInUserHandler(const SignedInUserEvent& eventDetails) {
    if (!Request()) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = Preferences(runtime);
    preferences.SetString("PlayerName", eventDetails.Username);
    // Must come before ForgetRequest, which empties the request that holds the e-mail and
    // password.
    Request()->Remember(rememberAccount);
    ForgetRequest();
    preferences.Save();
    // The flag name comes from the preference that the new account form writes under the same key,
    // so signing in passes on the flag chosen there.
    Raise(runtime,
          SetPlayerNameEvent(eventDetails.Username, preferences.GetString("FlagName", "")));
    Hide();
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

void LoginPopup::RemapReferences(const engine::CopyMap& map) {
    // The base remaps the fields, the popup, the header and the cancel label; only the labels
    // added here remain.
    AccountFormPopup::RemapReferences(map);
    signup = map.Remap(signup);
    forgot = map.Remap(forgot);
    login = map.Remap(login);
}

}  // namespace Marrowgate::UI::Popups
