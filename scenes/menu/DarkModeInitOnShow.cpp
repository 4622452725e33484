#include "scenes/menu/DarkModeInitOnShow.h"

#include "engine/GameObject.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/options/OptionMenuPopup.h"
#include "scenes/menu/MenuTheme.h"

namespace zumbra::scenes::menu {

void DarkModeInitOnShow::Start() {
    auto* popup = Owner().GetComponent<Marrowgate::UI::Popups::OptionMenuPopup>();
    if (popup == nullptr) {
        return;
    }
    popup->DarkModeInit();
    // The switch shows what the screen shows, also when the screen follows the device's night
    // mode because nothing is stored.
    for (const engine::GameObject* up = Owner().Parent(); up != nullptr; up = up->Parent()) {
        if (const auto* theme = up->GetComponent<MenuTheme>()) {
            popup->isDarkModeOn = theme->Dark();
            const auto& texts = Marrowgate::UI::Texts(GetRuntime());
            Marrowgate::UI::SetText(popup->darkModeButtonTxt, theme->Dark()
                                                                  ? texts.GetDarkModeONString()
                                                                  : texts.GetDarkModeOffString());
            return;
        }
    }
}

}  // namespace zumbra::scenes::menu
