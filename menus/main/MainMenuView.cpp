/*
 * Drives the main menu from stored preferences and bus events. Start chooses the pictures, shows
 * the first-run dialog and may go straight on to the lobby, while the buttons raise events, show
 * popups or load the game scene. The preference "Multiplayer" links runs: Start reads it, and
 * SinglePlayer sets it back to 0. The online events all lead to ShowMultiplayerButton, so their
 * order does not matter for the button.
 */
#include "menus/main/MainMenuView.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/ui/NavigationMessages.h"
#include "menus/common/MenuServices.h"
#include "menus/main/ResetConfirmationPopup.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI::Views {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

constexpr std::string_view firstTimeKey = "FirstTime";
constexpr std::string_view multiplayerKey = "Multiplayer";
constexpr std::string_view savedMatchKey = "singlePlayer";

}  // namespace

// The comparison is exact, so "French" gives 3 but "french" gives 1. Every result lies in 0 to 5,
// below languageCount, which lets Start index both picture arrays without a bounds check; a new
// language needs a larger count and a picture in each array.
int MainMenuView::LanguageIndex(std::string_view deviceLanguage) {
    if (deviceLanguage == "German") {
        return 0;
    }
    if (deviceLanguage == "Spanish") {
        return 2;
    }
    if (deviceLanguage == "French") {
        return 3;
    }
    if (deviceLanguage == "Italian") {
        return 4;
    }
    if (deviceLanguage == "Portuguese") {
        return 5;
    }
    return 1;
}

void MainMenuView::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&MainMenuView::FirebaseUtilInitializedHandler>(this));
    bus.AddListener(Listener<&MainMenuView::FirebaseInitializedHandler>(this));
    bus.AddListener(Listener<&MainMenuView::SignedInUserHandler>(this));
}

// Must mirror BecameActive: a listener added there and not removed here would stay on the bus with
// a pointer to this view.
void MainMenuView::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&MainMenuView::FirebaseUtilInitializedHandler>(this));
    bus.RemoveListener(Listener<&MainMenuView::FirebaseInitializedHandler>(this));
    bus.RemoveListener(Listener<&MainMenuView::SignedInUserHandler>(this));
}

void MainMenuView::Start() {
    engine::Runtime& runtime = GetRuntime();
    const auto index = static_cast<std::size_t>(LanguageIndex(DeviceLanguage(runtime)));
    if (auto* image = singlePlayer.Get()) {
        image->SetSprite(singlePlayerIcons[index]);
    }
    if (auto* image = multiPlayer.Get()) {
        image->SetSprite(multiPlayerIcons[index]);
    }

    platform::PreferencesStore& preferences = Preferences(runtime);
    if (!preferences.HasKey(firstTimeKey)) {
        ShowPopup(runtime, "PopupFirstTimeDialog");
        // Written and saved at once, so leaving the app (even killed) while the dialog shows
        // does not show it again.
        preferences.SetInt(firstTimeKey, 1);
        preferences.Save();
    }

    // The reply can reach this view only if its listeners are already on the bus.
    Raise(runtime, CheckIsConnectedEvent());

    // An absent key reads as 0, so a new installation stays on the menu. Otherwise this repeats
    // what a tap does: the click event first, then the navigation.
    if (preferences.GetInt(multiplayerKey, 0) == 1) {
        Multiplayer();
        Navigate(runtime, Marrowgate::UI::kNavigateMultiplayer);
    }
}

void MainMenuView::Multiplayer() {
    Raise(GetRuntime(), MultiplayerClickedEvent());
}

void MainMenuView::OpenOptions() {
    ShowPopup(GetRuntime(), "PopupOptionMenu");
}

void MainMenuView::SinglePlayer() {
    engine::Runtime& runtime = GetRuntime();
    DestroyBottomBanner();
    platform::PreferencesStore& preferences = Preferences(runtime);
    // Cleared before the saved match is looked at, so the lobby is not reopened next time even if
    // the player then cancels the dialog.
    preferences.SetInt(multiplayerKey, 0);
    // Only the key's presence counts, not its content. With a save the dialog takes over and
    // decides whether the table loads.
    if (preferences.HasKey(savedMatchKey)) {
        ShowPopup(runtime, "PopupSinglePlayerDialog");
        return;
    }
    LogAnalyticsEvent(runtime, "Start new singleplayer");
    Navigate(runtime, Marrowgate::UI::kNavigateGame);
    LoadScene(runtime, "Game");
}

// The reset itself (ResetStoredState) runs only once the player confirms it.
void MainMenuView::RefreshButtonClicked() {
    ShowPopup(GetRuntime(), Popups::ResetConfirmationPopup::PopupName);
}

void MainMenuView::FirebaseUtilInitializedHandler(const FirebaseUtilInitializedEvent&) {
    ShowMultiplayerButton();
}

// Unlike the other two handlers, this one also asks for a sign-in.
void MainMenuView::FirebaseInitializedHandler(const FirebaseInitializedEvent&) {
    ShowMultiplayerButton();
    Raise(GetRuntime(), SignInEvent());
}

void MainMenuView::SignedInUserHandler(const SignedInUserEvent&) {
    ShowMultiplayerButton();
}

void MainMenuView::ShowMultiplayerButton() {
    if (auto* image = multiPlayer.Get()) {
        image->Owner().SetActive(true);
    }
}

}  // namespace Marrowgate::UI::Views
