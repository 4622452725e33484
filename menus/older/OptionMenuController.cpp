/*
 * Opens and closes the older options panel and sends its button taps on to sounds, links and other
 * panels. The gear button's component raises ShowOptionsEvent, which the panel answers by running
 * ShowRoutine; the cancel button runs HideRoutine. Both routines spread their work over two
 * frames, switching one group of buttons off before the wait and the other on after it. The rules
 * and statistics buttons take the panel's own buttons away and start the other panel's slide,
 * which later calls EnableButtons(true) to return them.
 */
#include "menus/older/OptionMenuController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/SoundEvents.h"
#include "menus/common/MenuServices.h"
#include "menus/older/StatisticsMenu_Controller.h"
#include "menus/older/TutorialMenu_Controller.h"
#include "menus/options/OutwardLinks.h"
#include "menus/options/SoundSwitch.h"

namespace Brontix {

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;

// A free function, because both the panel and the gear button's component at the end use it.
void ClickSound(engine::Runtime& runtime) {
    Marrowgate::UI::Raise(runtime, Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                       Marrowgate::Enums::SfxType::ButtonClick));
}

void Attach(const OptionMenuController::Button& button, OptionMenuController& panel,
            void (OptionMenuController::*handler)()) {
    if (auto* target = button.Get()) {
        // As the click may come after the panel is gone, the listener holds a handle and looks the
        // panel up at the time of the click.
        engine::Handle<OptionMenuController> self(&panel);
        target->OnClickEvent().AddListener([self, handler] {
            if (auto* options = self.Get()) {
                (options->*handler)();
            }
        });
    }
}

void SetInteractable(const OptionMenuController::Button& button, bool interactable) {
    if (auto* target = button.Get()) {
        target->SetInteractable(interactable);
    }
}

}  // namespace

void OptionMenuController::Start() {
    Attach(tutorialButton, *this, &OptionMenuController::OnTutorialButtonClick);
    Attach(statisticsButton, *this, &OptionMenuController::OnStatisticsButtonClick);
    Attach(cancelButton, *this, &OptionMenuController::OnCancelButtonClick);
    Attach(feedbackButton, *this, &OptionMenuController::OnFeedbackButtonClick);
    Attach(rateButton, *this, &OptionMenuController::OnRateButtonClick);
    Attach(soundButton, *this, &OptionMenuController::OnSoundButtonClick);
    Attach(inviteButton, *this, &OptionMenuController::onInviteButtonClick);
    Attach(videoTutorialButton, *this, &OptionMenuController::OnVideoTutorialClick);
}

// The listener is built from the same method and object here and in BecameInactive, so that the
// removal matches what was added. Change the two together.
void OptionMenuController::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&OptionMenuController::ShowOptionsHandler>(this));
}

void OptionMenuController::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&OptionMenuController::ShowOptionsHandler>(this));
}

void OptionMenuController::ShowOptionsHandler(
    const Marrowgate::EventManagement::GameEvents::ShowOptionsEvent&) {
    // Showing needs a frame's wait in the middle, which a plain event handler cannot do, so the
    // work goes into a routine.
    StartRoutine(ShowRoutine());
}

engine::Routine OptionMenuController::ShowRoutine() {
    // The main buttons go off before the wait and the panel's come on after it, so a tap on the
    // gear button cannot also land on a panel button in the same frame.
    SetMainButtonsInteractable(false);
    if (auto* grey = optionMenuGrey.Get()) {
        grey->SetEnabled(true);
    }
    if (auto* panel = optionMenuBackground.Get()) {
        panel->SetEnabled(true);
    }
    co_await engine::NextFrame();
    EnableButtons(true);
}

engine::Routine OptionMenuController::HideRoutine() {
    // The reverse order of ShowRoutine: the panel's buttons and children go first, and the main
    // buttons return a frame later, so the cancelling tap cannot reach them.
    EnableButtons(false);
    co_await engine::NextFrame();
    SetMainButtonsInteractable(true);
    if (auto* grey = optionMenuGrey.Get()) {
        grey->SetEnabled(false);
    }
}

void OptionMenuController::EnableButtons(bool val) {
    for (const Button* button : {&tutorialButton, &statisticsButton, &cancelButton, &feedbackButton,
                                 &rateButton, &soundButton, &inviteButton, &videoTutorialButton}) {
        SetInteractable(*button, val);
    }
    // Only the children are switched, not the owner. The component therefore stays active, keeps
    // its ShowOptionsEvent listener and can carry on with HideRoutine after this call.
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Owner().Child(i)->SetActive(val);
    }
}

void OptionMenuController::SetMainButtonsInteractable(bool interactable) {
    // Buttons that are not linked are skipped by SetInteractable, so the list may have gaps.
    for (const Button* button :
         {&brontixLogo, &singlePlayerButton, &multiPlayerButton, &optionMenuButton}) {
        SetInteractable(*button, interactable);
    }
}

void OptionMenuController::PlayClick() {
    ClickSound(GetRuntime());
}

void OptionMenuController::OnTutorialButtonClick() {
    PlayClick();
    EnableButtons(false);
    if (auto* rules = tutorialMenu.Get()) {
        // The routine is started on the rules panel, not on this one. When that panel is closed,
        // its hide gives the buttons back here, unless its fromFirstStart flag sends it to the
        // main buttons instead.
        rules->StartRoutine(rules->Show());
    }
}

void OptionMenuController::OnStatisticsButtonClick() {
    PlayClick();
    EnableButtons(false);
    if (auto* statistics = statisticsMenu_Controller.Get()) {
        // This routine too runs on the panel it moves; the statistics panel's hide turns the
        // buttons on again once it has slid out.
        statistics->StartRoutine(statistics->show());
    }
}

void OptionMenuController::OnCancelButtonClick() {
    PlayClick();
    StartRoutine(HideRoutine());
}

void OptionMenuController::OnFeedbackButtonClick() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Sent feedback");
    PlayClick();
    // The options panel stays open with its buttons on, as this handler and the ones for rating,
    // inviting and the video start no HideRoutine.
    Marrowgate::UI::OpenFeedbackMail(GetRuntime());
}

void OptionMenuController::OnRateButtonClick() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Rated the app");
    PlayClick();
    Marrowgate::UI::OpenStorePage(GetRuntime());
}

void OptionMenuController::onInviteButtonClick() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Recommended the app");
    Marrowgate::UI::ShareInvitation(GetRuntime());
}

void OptionMenuController::OnVideoTutorialClick() {
    PlayClick();
    Marrowgate::UI::OpenTutorialVideo(GetRuntime());
}

void OptionMenuController::OnSoundButtonClick() {
    // The click comes first, so switching on is silent and switching off still clicks.
    PlayClick();
    std::string caption = Marrowgate::UI::ToggleSound(GetRuntime());
    engine::ui::Button* button = soundButton.Get();
    // The caption belongs to the button's first child, so the label must stay first in the
    // hierarchy. If the child or its label is missing, the sound has still been switched and only
    // the text stays as it was.
    if (button != nullptr && button->Owner().ChildCount() > 0) {
        if (auto* label = button->Owner().Child(0)->GetComponent<engine::ui::Label>()) {
            label->SetText(std::move(caption));
        }
    }
}

}  // namespace Brontix

void OptionMenuButton_Controller::OnClick() {
    Brontix::ClickSound(GetRuntime());
    // The gear button holds no reference to the panel; the event is the only link, so the panel
    // must be active and listening for the tap to open it.
    Marrowgate::UI::Raise(GetRuntime(),
                          Marrowgate::EventManagement::GameEvents::ShowOptionsEvent());
}
