/*
 * Asks before the reset and runs it only on "yes". The captions come from the notice texts in the
 * language that the static texts currently use.
 */
#include "menus/main/ResetConfirmationPopup.h"

#include <string>

#include "foundation/texts/NoticeTexts.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/main/ResetStoredState.h"

namespace Marrowgate::UI::Popups {

void ResetConfirmationPopup::Start() {
    const Helpers::NoticeTexts& texts = Helpers::Notices(Texts(GetRuntime()).CurrentLanguage());
    SetText(question, std::string(texts.resetQuestion));
    SetText(yesButton, std::string(texts.resetYes));
    SetText(noButton, std::string(texts.resetNo));
}

void ResetConfirmationPopup::ConfirmReset() {
    // Hidden first, because ResetStoredState ends by loading "Menu", the scene this popup is shown
    // over.
    HidePopup(popup);
    ResetStoredState(GetRuntime());
}

void ResetConfirmationPopup::KeepEverything() {
    HidePopup(popup);
}

void ResetConfirmationPopup::RemapReferences(const engine::CopyMap& map) {
    question = map.Remap(question);
    yesButton = map.Remap(yesButton);
    noButton = map.Remap(noButton);
    popup = map.Remap(popup);
}

}  // namespace Marrowgate::UI::Popups
