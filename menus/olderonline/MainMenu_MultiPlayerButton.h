#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Brontix {
class MultiPlayerLoadingController;
}

// The older main menu's multiplayer button: it shows the lobby's loading overlay, marks the next
// table as an online one on the carrier and clicks.
class MainMenu_MultiPlayerButton : public engine::Component {
public:
    engine::Handle<Brontix::MultiPlayerLoadingController> multiPlayerLoading_Controller;

    // Bound by the scene to the button.
    void OnClick();
};
