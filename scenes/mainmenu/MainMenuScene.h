#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace zumbra::scenes::mainmenu {

inline constexpr std::string_view kSceneName = "MainMenu";

// The older main menu "MainMenu": the felt background (16 world units tall at scale 1), the title,
// the single-player, multiplayer, options and maker's-logo buttons, the older options, statistics
// and rules panels, the new-or-resume, review and first-start dialogs, the connection-error panel,
// the older lobby's pictures (parked, hidden) and MainMenu_Background_Controller, which fits and
// lays everything out when the scene starts. The kept StaticValues and FirebaseUtil live here;
// the advert controller and the sound player live on the carrier the menu creates.
void Build(engine::Scene& scene);

}  // namespace zumbra::scenes::mainmenu
