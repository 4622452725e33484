#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/events/MenuEvents.h"

class StatisticsMenu_Controller;
class TutorialMenu_Controller;

namespace Brontix {

// The older options panel of "MainMenu", opened by ShowOptionsEvent (handled while active).
// Hidden: its children inactive, the dimming overlay off. Shown: children active, overlay on,
// the main menu's four buttons not interactable. The rules and statistics panels give its
// buttons back (EnableButtons(true)) when they have slid out.
class OptionMenuController : public engine::Component {
public:
    using Button = engine::Handle<engine::ui::Button>;
    // Scene data.
    Button brontixLogo, singlePlayerButton, multiPlayerButton, optionMenuButton;
    engine::Handle<engine::ui::Image> optionMenuGrey, optionMenuBackground;
    Button tutorialButton, statisticsButton, cancelButton, feedbackButton, rateButton;
    engine::Handle<TutorialMenu_Controller> tutorialMenu;
    engine::Handle<StatisticsMenu_Controller> statisticsMenu_Controller;
    Button soundButton, inviteButton, videoTutorialButton;

    // Makes the eight buttons interactable or not and shows or hides every child of the panel.
    void EnableButtons(bool val);

    void ShowOptionsHandler(const Marrowgate::EventManagement::GameEvents::ShowOptionsEvent&);

    void OnTutorialButtonClick();
    void OnStatisticsButtonClick();
    void OnCancelButtonClick();
    void OnFeedbackButtonClick();
    void OnRateButtonClick();
    void OnSoundButtonClick();
    void onInviteButtonClick();
    void OnVideoTutorialClick();

protected:
    void Start() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    void SetMainButtonsInteractable(bool interactable);
    void PlayClick();
};

}  // namespace Brontix

// The gear button of the older main menu.
class OptionMenuButton_Controller : public engine::Component {
public:
    // Bound to the button: the click sound, then ShowOptionsEvent.
    void OnClick();
};
