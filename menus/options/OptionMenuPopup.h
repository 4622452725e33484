#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// The newer options popup "PopupOptionMenu". Made afresh at every show: its captions are set
// when it starts, from the device language and the stored "sound"; `isDarkModeOn` starts false
// unless DarkModeInit runs (the menu scene runs it at every show). Each of the six link and
// screen buttons also logs "Settings_Log" (behind the analytics gate). Plays no click sounds.
class OptionMenuPopup : public engine::Cloneable<OptionMenuPopup> {
public:
    // Template data; each button has its caption label as a child.
    engine::Handle<engine::ui::Button> tutorialButton;
    engine::Handle<engine::ui::Button> statisticsButton;
    engine::Handle<engine::ui::Button> videoButton;
    engine::Handle<engine::ui::Button> feedbackButton;
    engine::Handle<engine::ui::Button> rateButton;
    engine::Handle<engine::ui::Button> inviteButton;
    engine::Handle<engine::ui::Label> soundButton;
    engine::Handle<engine::ui::Label> cancelButton;
    engine::Handle<engine::ui::Label> darkModeButtonTxt;
    engine::Handle<engine::ui::Popup> popup;
    bool isDarkModeOn = false;

    // Sets the switch and its caption from the stored "DarkMode".
    void DarkModeInit();
    void FirebaseAnalyticsLogs(std::string_view value);

    // Tap handlers (scene data).
    void SoundButtonClick();
    void DarkModeButtonClick();
    void VideoTutorialClick();
    void TutorialButtonClick();
    void StatisticsButtonClick();
    void FeedbackButtonClick();
    void RateButtonClick();
    void InviteButtonClick();
    void CancelButtonClick();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;

private:
    void SetUpButton(const engine::Handle<engine::ui::Button>& button, std::string caption,
                     std::string_view analyticsValue);
    void HidePopup();
};

}  // namespace Marrowgate::UI::Popups
