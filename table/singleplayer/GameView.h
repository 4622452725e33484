#pragma once

#include "engine/Component.h"

namespace Marrowgate::UI::Views {

// The table's way back to the menu, bound by the scene to the table's back button. The saved
// single-player match stays, so the menu offers to resume it; an online match's kind ends (with
// the "Multiplayer" analytics event while one was set).
class GameView : public engine::Cloneable<GameView> {
public:
    void BackToMenu();
};

}  // namespace Marrowgate::UI::Views
