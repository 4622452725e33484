#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// "PopupFirstTimeDialog": the welcome text with the tutorial video, the rules and cancel buttons.
// Its texts are set each time it is shown (a popup is made afresh on every show).
class FirstTimeDialogPopup : public engine::Cloneable<FirstTimeDialogPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> message;
    engine::Handle<engine::ui::Label> videoTutorialButton;
    engine::Handle<engine::ui::Label> tutorialButton;
    engine::Handle<engine::ui::Label> cancelButton;

    // Opens the tutorial video of the device language; the popup stays open.
    void VideoTutorial();
    // The rules button: closes, as cancel does (the scene may also navigate to the rules).
    void Tutorial();
    void Close();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;
};

}  // namespace Marrowgate::UI::Popups
