/*
 * Captions the options popup on start, attaches analytics listeners to its six link and screen
 * buttons, and then answers taps. Sound and dark mode live in the preferences store, so their
 * handlers write there and relabel the control that was tapped. Outward links, the sound switch
 * and the showing and hiding of popups go through shared helpers that take the runtime or the
 * popup handle. Start leaves the dark-mode switch alone, so DarkModeInit has to run before the
 * first dark-mode tap for that tap to start from the stored choice.
 */
#include "menus/options/OptionMenuPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/texts/AppConstants.h"
#include "foundation/texts/StaticTexts.h"
#include "foundation/ui/NavigationMessages.h"
#include "menus/common/MenuServices.h"
#include "menus/options/CopiedNotePopup.h"
#include "menus/options/OutwardLinks.h"
#include "menus/options/SoundSwitch.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI::Popups {

namespace {

constexpr std::string_view darkModeKey = Helpers::AppConstants::IsDarkModeOn;

}  // namespace

void OptionMenuPopup::Start() {
    engine::Runtime& runtime = GetRuntime();
    const Helpers::StaticTexts& texts = Texts(runtime);
    SetUpButton(tutorialButton, texts.GetRulesString(), "Rules");
    SetUpButton(statisticsButton, texts.GetStatisticsString(), "Statistics");
    SetUpButton(videoButton, texts.GetVideoTutorialString(), "VideoIntro");
    SetUpButton(feedbackButton, texts.GetSendFeedbackString(), "Feedback");
    SetUpButton(rateButton, texts.GetRateThisAppString(), "Rate");
    SetUpButton(inviteButton, texts.GetInviteFriendsString(), "InviteFriends");
    SetText(cancelButton, texts.GetCancelString());
    SetText(soundButton, SoundCaption(runtime));
}

// A button handle that resolves to nothing is skipped whole, and a button without a label still
// gets its listener. Call this once per button, because each call adds another listener and would
// log the tap again.
void OptionMenuPopup::SetUpButton(const engine::Handle<engine::ui::Button>& button,
                                  std::string caption, std::string_view analyticsValue) {
    engine::ui::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    if (auto* label = target->Owner().GetComponentInChildren<engine::ui::Label>(true)) {
        label->SetText(std::move(caption));
    }
    // The listener holds a handle and resolves it at each tap, so it does nothing once the popup
    // can no longer be found. The value is copied into a string because the view passed in may not
    // outlive this call.
    engine::Handle<OptionMenuPopup> self(this);
    target->OnClickEvent().AddListener([self, value = std::string(analyticsValue)] {
        if (auto* popupComponent = self.Get()) {
            popupComponent->FirebaseAnalyticsLogs(value);
        }
    });
}

void OptionMenuPopup::FirebaseAnalyticsLogs(std::string_view value) {
    LogAnalyticsEvent(GetRuntime(), "Settings_Log", "Settings", value);
}

void OptionMenuPopup::DarkModeInit() {
    platform::PreferencesStore& preferences = Preferences(GetRuntime());
    const bool stored = preferences.HasKey(darkModeKey);
    const int value = preferences.GetInt(darkModeKey, 0);
    // A missing key reads as 0, which sets the off caption below but leaves the flag as it was. A
    // stored value other than 0 or 1 changes neither flag nor caption.
    if (stored && value == 0) {
        isDarkModeOn = false;
    } else if (stored && value == 1) {
        isDarkModeOn = true;
    }
    const Helpers::StaticTexts& texts = Texts(GetRuntime());
    if (value == 0) {
        SetText(darkModeButtonTxt, texts.GetDarkModeOffString());
    } else if (value == 1) {
        SetText(darkModeButtonTxt, texts.GetDarkModeONString());
    }
}

void OptionMenuPopup::SoundButtonClick() {
    engine::Runtime& runtime = GetRuntime();
    // The toggle has saved the new setting before the event goes out, so a listener that reads the
    // preference finds the new value.
    SetText(soundButton, ToggleSound(runtime));
    Raise(runtime, EventManagement::GameEvents::SoundSettingsChangedEvent());
}

void OptionMenuPopup::DarkModeButtonClick() {
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = Preferences(runtime);
    const Helpers::StaticTexts& texts = Texts(runtime);
    // The branch follows the flag in memory, not the store. From false, a tap sets the flag,
    // navigates to dark mode, stores 1 and shows the on caption; the next tap reverses all four.
    if (isDarkModeOn) {
        isDarkModeOn = false;
        Navigate(runtime, Marrowgate::UI::kNavigateLightMode);
        preferences.SetInt(darkModeKey, 0);
        SetText(darkModeButtonTxt, texts.GetDarkModeOffString());
    } else {
        isDarkModeOn = true;
        Navigate(runtime, Marrowgate::UI::kNavigateDarkMode);
        preferences.SetInt(darkModeKey, 1);
        SetText(darkModeButtonTxt, texts.GetDarkModeONString());
    }
}

void OptionMenuPopup::VideoTutorialClick() {
    OpenTutorialVideo(GetRuntime());
}

void OptionMenuPopup::TutorialButtonClick() {
    HidePopup();
}

void OptionMenuPopup::StatisticsButtonClick() {
    HidePopup();
}

void OptionMenuPopup::FeedbackButtonClick() {
    // This event comes on top of the "Settings_Log" entry that the listener from SetUpButton
    // writes for the same tap; rating and inviting work the same way.
    LogAnalyticsEvent(GetRuntime(), "send Feedback");
    OpenFeedbackMail(GetRuntime());
}

void OptionMenuPopup::RateButtonClick() {
    LogAnalyticsEvent(GetRuntime(), "Rated the app");
    OpenStorePage(GetRuntime());
}

void OptionMenuPopup::InviteButtonClick() {
    LogAnalyticsEvent(GetRuntime(), "Recommended the app");
    ShareInvitation(GetRuntime());
    // Sharing puts the invitation on the clipboard without a sign of its own.
    ShowPopup(GetRuntime(), CopiedNotePopup::PopupName);
}

void OptionMenuPopup::CancelButtonClick() {
    HidePopup();
}

void OptionMenuPopup::HidePopup() {
    // The qualification is needed: an unqualified call would find this member, which takes no
    // argument, and would not compile.
    UI::HidePopup(popup);
}

// Points a copy at its own controls, not at those of the template it was made from. A handle added
// to the class needs a line here; a plain value such as isDarkModeOn does not.
void OptionMenuPopup::RemapReferences(const engine::CopyMap& map) {
    tutorialButton = map.Remap(tutorialButton);
    statisticsButton = map.Remap(statisticsButton);
    videoButton = map.Remap(videoButton);
    feedbackButton = map.Remap(feedbackButton);
    rateButton = map.Remap(rateButton);
    inviteButton = map.Remap(inviteButton);
    soundButton = map.Remap(soundButton);
    cancelButton = map.Remap(cancelButton);
    darkModeButtonTxt = map.Remap(darkModeButtonTxt);
    popup = map.Remap(popup);
}

}  // namespace Marrowgate::UI::Popups
