/*
 * Lets the player choose between a new match and the saved one. Both choices remove the banner,
 * hide the popup, log an analytics event and end in GoToTable; they differ in whether the
 * "singlePlayer" key survives.
 */
#include "menus/main/SinglePlayerDialogPopup.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "foundation/ui/NavigationMessages.h"
#include "menus/common/MenuServices.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI::Popups {

namespace {

constexpr const char* popupName = "PopupSinglePlayerDialog";

void GoToTable(engine::Runtime& runtime) {
    Navigate(runtime, Marrowgate::UI::kNavigateGame);
    LoadScene(runtime, "Game");
}

}  // namespace

void SinglePlayerDialogPopup::Start() {
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    SetText(newGameButton, texts.getNewGameString());
    SetText(resumeButton, texts.getResumeString());
    SetText(cancelButton, texts.GetCancelString());
}

void SinglePlayerDialogPopup::StartNewGame() {
    engine::Runtime& runtime = GetRuntime();
    DestroyBottomBanner();
    HidePopup();
    LogAnalyticsEvent(runtime, "Start new singleplayer");
    platform::PreferencesStore& preferences = Preferences(runtime);
    // Deleted and saved before GoToTable, so the old match is already gone from the store when the
    // game scene is loaded.
    preferences.DeleteKey("singlePlayer");
    preferences.Save();
    // The check affects only the log line: the table loads whether or not an ad is shown, and also
    // without an advert controller.
    const auto* adverts = Controllers::AdmobController::Instance();
    if (adverts == nullptr || !adverts->IsAdShown()) {
        runtime.Log().Debug("no ad being shown");
    }
    GoToTable(runtime);
}

void SinglePlayerDialogPopup::ResumeGame() {
    engine::Runtime& runtime = GetRuntime();
    DestroyBottomBanner();
    LogAnalyticsEvent(runtime, "Resumed singleplayer");
    HidePopup();
    GoToTable(runtime);
}

void SinglePlayerDialogPopup::CancelDialog() {
    HidePopup();
    // Only cancelling announces the hiding by name; the other two buttons leave the menu instead.
    Raise(GetRuntime(), EventManagement::HidePopupEvent(popupName));
}

void SinglePlayerDialogPopup::HidePopup() {
    // The UI:: prefix is needed: a plain HidePopup would find this member, which takes no
    // argument.
    UI::HidePopup(popup);
}

void SinglePlayerDialogPopup::RemapReferences(const engine::CopyMap& map) {
    newGameButton = map.Remap(newGameButton);
    resumeButton = map.Remap(resumeButton);
    cancelButton = map.Remap(cancelButton);
    popup = map.Remap(popup);
}

}  // namespace Marrowgate::UI::Popups
