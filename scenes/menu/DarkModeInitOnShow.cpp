#include "scenes/menu/DarkModeInitOnShow.h"

#include "engine/GameObject.h"
#include "menus/options/OptionMenuPopup.h"

namespace zumbra::scenes::menu {

void DarkModeInitOnShow::Start() {
    if (auto* popup = Owner().GetComponent<Marrowgate::UI::Popups::OptionMenuPopup>()) {
        popup->DarkModeInit();
    }
}

}  // namespace zumbra::scenes::menu
