#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// "PopupCopiedNote": a short note that the invitation went to the clipboard, for devices whose
// share step copies it without a sign of its own. It hides itself after ShowSeconds of real
// time and takes no touches.
class CopiedNotePopup : public engine::Cloneable<CopiedNotePopup> {
public:
    static constexpr const char* PopupName = "PopupCopiedNote";
    static constexpr double ShowSeconds = 2.0;

    // Template data.
    engine::Handle<engine::ui::Label> note;
    engine::Handle<engine::ui::Popup> popup;

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    double shownSince_ = 0.0;
    bool hiding_ = false;
};

}  // namespace Marrowgate::UI::Popups
