#pragma once

#include "engine/Scene.h"

class MainMenu_Background_Controller;

namespace zumbra::scenes::olderonline {

// The older lobby's components on the objects the "MainMenu" scene builds for it: the loading
// overlay with its new-account form and error banner, the multiplayer button's action, and the
// connection-error panel drawn above the overlay it answers. The carrier's online client is wired
// to them when the menu starts.
void BuildOlderLobby(engine::Scene& scene, MainMenu_Background_Controller& menu);

}  // namespace zumbra::scenes::olderonline
