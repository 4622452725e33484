/*
 * Runs the form that creates an e-mail account. A click on register takes the fields from
 * SendFields and raises RegisterDataEvent; the SignedUpEvent that follows remembers the account,
 * signs it in through LoginDataEvent and hides the popup. The listener exists only between
 * BecameActive and BecameInactive, so a sign-up that completes while the popup is inactive is not
 * handled here.
 */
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
    GetRuntime().Get<EventManager>().AddListener(Listener<&RegisterPopup::SignedUpHandler>(this));
    AccountFormPopup::BecameActive();
}

void RegisterPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&RegisterPopup::SignedUpHandler>(this));
    AccountFormPopup::BecameInactive();
}

void RegisterPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(header, ToUpperCaption(texts.GetSignUpString()));
    SetText(register_, ToUpperCaption(texts.GetSignUpString()));
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

void RegisterPopup::OnRegisterClicked() {
    // A null result means there is nothing to send, so no event goes out.
    if (const AccountRequest* sent = SendFields()) {
        engine::Runtime& runtime = GetRuntime();
        Raise(runtime, RegisterDataEvent(Preferences(runtime).GetString("PlayerName", ""),
                                         sent->email, sent->password));
    }
}

void RegisterPopup::SignedUpHandler(const SignedUpEvent&) {
    // The handler reads nothing from the event, so Request() is what ties it to this popup;
    // without one, nothing is stored or signed in.
    if (!Request()) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    // Copied by value, so the steps below do not depend on the form still holding its request.
    const AccountRequest created = *Request();
    created.Remember(rememberAccount);
    Preferences(runtime).Save();
    Raise(runtime, LoginDataEvent(created.email, created.password));
    Hide();
}

void RegisterPopup::OnCancelClicked() {
    Hide();
}

void RegisterPopup::RemapReferences(const engine::CopyMap& map) {
    AccountFormPopup::RemapReferences(map);
    register_ = map.Remap(register_);
}

}  // namespace Marrowgate::UI::Popups
