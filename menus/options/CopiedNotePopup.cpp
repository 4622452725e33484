/*
 * Start stamps the clock and fills the label; Update then polls until the time is up and asks once
 * for the hide.
 */
#include "menus/options/CopiedNotePopup.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/texts/NoticeTexts.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Popups {

void CopiedNotePopup::Start() {
    shownSince_ = GetRuntime().Time().RealTime();
    SetText(note,
            std::string(Helpers::Notices(Texts(GetRuntime()).CurrentLanguage()).invitationCopied));
}

void CopiedNotePopup::Update() {
    if (hiding_ || GetRuntime().Time().RealTime() - shownSince_ < ShowSeconds) {
        return;
    }
    // Never reset here, so later updates return early and HidePopup is not called again.
    hiding_ = true;
    HidePopup(popup);
}

// Only the two handles refer to other objects; the time and flag need no mapping.
void CopiedNotePopup::RemapReferences(const engine::CopyMap& map) {
    note = map.Remap(note);
    popup = map.Remap(popup);
}

}  // namespace Marrowgate::UI::Popups
