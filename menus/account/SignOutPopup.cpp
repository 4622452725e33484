/*
 * Captions the sign-out confirmation and ends it either with one SignOutEvent followed by hiding,
 * or with hiding alone. done_ latches on the first confirmation and nothing resets it, so a later
 * tap on the same instance raises no second event.
 */
#include "menus/account/SignOutPopup.h"

#include "engine/Runtime.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/account/AccountFields.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Popups {

void SignOutPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(title, texts.GetSignOutTitleString());
    SetText(signOut, texts.GetSignOutString());
    SetText(cancel, ToUpperCaption(texts.GetCancelString()));
}

void SignOutPopup::SignOutButtonClicked() {
    // A second tap while the popup hides would sign the new anonymous session out again.
    if (done_) {
        return;
    }
    // Set before the event goes out, so a handler that leads back here during Raise already finds
    // it latched.
    done_ = true;
    Raise(GetRuntime(), EventManagement::GameEvents::SignOutEvent());
    HidePopup(thisPopup);
}

void SignOutPopup::CancelButtonClicked() {
    HidePopup(thisPopup);
}

void SignOutPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    title = map.Remap(title);
    signOut = map.Remap(signOut);
    cancel = map.Remap(cancel);
}

}  // namespace Marrowgate::UI::Popups
