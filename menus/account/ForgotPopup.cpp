/*
 * Sends the typed address out as an event and waits for the matching result, with requestOut_ as
 * the one piece of state between them. A click sets it, and a result or a cancel clears it. While
 * it is set further clicks do nothing, and while it is clear results are ignored.
 */
#include "menus/account/ForgotPopup.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/account/AccountFields.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

}  // namespace

void ForgotPopup::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(Listener<&ForgotPopup::ForgotResultHandler>(this));
}

void ForgotPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&ForgotPopup::ForgotResultHandler>(this));
}

void ForgotPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(header, ToUpperCaption(texts.GetForgotString()));
    SetText(submit, ToUpperCaption(texts.GetSubmitString()));
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

void ForgotPopup::OnForgotClicked() {
    if (requestOut_) {
        return;
    }
    // Set before the event is raised, so that a result arriving within that call would already
    // find the request out.
    requestOut_ = true;
    if (auto* button = submitButton.Get()) {
        button->SetInteractable(false);
    }
    // A missing field sends empty text; no length check is made here, unlike in the sign-in form.
    const auto* field = emailText.Get();
    Raise(GetRuntime(), ForgotDataEvent(field == nullptr ? std::string() : field->Text()));
}

void ForgotPopup::ForgotResultHandler(const ForgotResultEvent& eventDetails) {
    if (!requestOut_) {
        return;
    }
    requestOut_ = false;
    engine::Runtime& runtime = GetRuntime();
    // NetworkFailed is the one part of the result that is looked at.
    ShowErrorMessage(runtime, eventDetails.NetworkFailed ? Texts(runtime).GetConnectionErrorText()
                                                         : std::string(checkYourEmail));
    HidePopup(thisPopup);
}

void ForgotPopup::OnCancelClicked() {
    // Clearing the flag keeps a result that comes after the cancel from opening a message.
    requestOut_ = false;
    HidePopup(thisPopup);
}

void ForgotPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    emailText = map.Remap(emailText);
    submitButton = map.Remap(submitButton);
    header = map.Remap(header);
    submit = map.Remap(submit);
    cancel = map.Remap(cancel);
}

}  // namespace Marrowgate::UI::Popups
