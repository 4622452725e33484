/*
 * Carries typed text from the two fields through the length check into request_, which the derived
 * popups read when an answer comes. SendFields itself sends nothing: it returns the kept request
 * and the caller raises the event. A failed authentication and hiding both empty request_, which
 * is how a later answer is told to be unwanted.
 */
#include "menus/account/AccountFormPopup.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "menus/account/AccountFields.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

}  // namespace

void AccountFormPopup::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&AccountFormPopup::AuthenticationEndedHandler>(this));
}

void AccountFormPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&AccountFormPopup::AuthenticationEndedHandler>(this));
}

bool AccountFormPopup::VerifyFields() const {
    const AccountRequest typed = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    return UI::VerifyFields(GetRuntime(), appSettings, typed.email, typed.password);
}

// The pointer returned aims into request_, so it must not be used after the request is forgotten
// or replaced.
const AccountRequest* AccountFormPopup::SendFields() {
    if (!VerifyFields()) {
        return nullptr;
    }
    request_ = AccountRequest::FromFields(emailText.Get(), passwordText.Get());
    return &*request_;
}

void AccountFormPopup::AuthenticationEndedHandler(const AuthenticationEndedEvent&) {
    // The coordinator shows why; the popup stays for another try.
    request_.reset();
}

void AccountFormPopup::Hide() {
    request_.reset();
    HidePopup(thisPopup);
}

// A handle left out here would keep its old target in a copy; derived popups call this and then
// remap their own handles.
void AccountFormPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    emailText = map.Remap(emailText);
    passwordText = map.Remap(passwordText);
    header = map.Remap(header);
    cancel = map.Remap(cancel);
}

}  // namespace Marrowgate::UI::Popups
