#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// "PopupSinglePlayerDialog", shown by the single-player button when a saved match exists:
// "new game" deletes the save before the table loads, "resume" keeps it, "cancel" keeps it and
// stays in the menu.
class SinglePlayerDialogPopup : public engine::Cloneable<SinglePlayerDialogPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Label> newGameButton;
    engine::Handle<engine::ui::Label> resumeButton;
    engine::Handle<engine::ui::Label> cancelButton;
    engine::Handle<engine::ui::Popup> popup;

    void StartNewGame();
    void ResumeGame();
    void CancelDialog();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;

private:
    void HidePopup();
};

}  // namespace Marrowgate::UI::Popups
