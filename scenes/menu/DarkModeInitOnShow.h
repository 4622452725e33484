#pragma once

#include "engine/Component.h"
#include "engine/Instantiate.h"

namespace zumbra::scenes::menu {

// On the options popup's template: every shown copy starts its dark-mode switch and caption from
// the stored "DarkMode", which the popup's own code leaves to the scene, and then from what the
// menu's theme shows, so the switch and the screen agree.
class DarkModeInitOnShow : public engine::Cloneable<DarkModeInitOnShow> {
protected:
    void Start() override;
};

}  // namespace zumbra::scenes::menu
