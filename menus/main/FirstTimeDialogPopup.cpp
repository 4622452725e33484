/*
 * Fills the welcome dialog's captions from the localized texts and answers its buttons. Only the
 * video button leaves the dialog open; the other two both end in Close.
 */
#include "menus/main/FirstTimeDialogPopup.h"

#include "engine/Runtime.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/options/OutwardLinks.h"

namespace Marrowgate::UI::Popups {

void FirstTimeDialogPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(message, texts.GetFirstTimeDialogMessageString());
    SetText(videoTutorialButton, texts.GetVideoTutorialString());
    SetText(tutorialButton, texts.GetRulesString());
    SetText(cancelButton, texts.GetCancelString());
}

void FirstTimeDialogPopup::VideoTutorial() {
    OpenTutorialVideo(GetRuntime());
}

void FirstTimeDialogPopup::Tutorial() {
    Close();
}

void FirstTimeDialogPopup::Close() {
    HidePopup(thisPopup);
}

// Points a copy's handles at its own parts. A handle field added to the class needs a line here,
// or a copy keeps the template's reference.
void FirstTimeDialogPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    message = map.Remap(message);
    videoTutorialButton = map.Remap(videoTutorialButton);
    tutorialButton = map.Remap(tutorialButton);
    cancelButton = map.Remap(cancelButton);
}

}  // namespace Marrowgate::UI::Popups
