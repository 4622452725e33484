#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// "PopupResetConfirmation", shown by the main menu's reset button: a stray tap must not wipe
// the statistics, the saved match and every setting, so the reset runs only after "yes"; "no"
// keeps everything.
class ResetConfirmationPopup : public engine::Cloneable<ResetConfirmationPopup> {
public:
    static constexpr const char* PopupName = "PopupResetConfirmation";

    // Template data.
    engine::Handle<engine::ui::Label> question;
    engine::Handle<engine::ui::Label> yesButton;
    engine::Handle<engine::ui::Label> noButton;
    engine::Handle<engine::ui::Popup> popup;

    void ConfirmReset();
    void KeepEverything();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;
};

}  // namespace Marrowgate::UI::Popups
