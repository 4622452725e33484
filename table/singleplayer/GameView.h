#pragma once

#include "engine/Component.h"

namespace Marrowgate::UI::Views {

// The table's way back to the menu, bound by the scene to the table's back button. The saved
// single-player match stays, so the menu offers to resume it.
class GameView : public engine::Cloneable<GameView> {
public:
    void BackToMenu();
};

}  // namespace Marrowgate::UI::Views
