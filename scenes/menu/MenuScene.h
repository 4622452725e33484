#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace zumbra::scenes::menu {

inline constexpr std::string_view kSceneName = "Menu";

// Navigation messages of the menu's own screens.
inline constexpr std::string_view kNavigateStatistics = "Statistics";
inline constexpr std::string_view kNavigateRules = "Rules";
inline constexpr std::string_view kNavigateMainMenu = "MainMenu";

// The menu scene "Menu": the services kept for the run (texts, cloud bootstrap, adverts, sound),
// the main menu, the statistics and rules screens and the popups "PopupFirstTimeDialog",
// "PopupSinglePlayerDialog" and "PopupOptionMenu", in the device's theme.
void Build(engine::Scene& scene);

}  // namespace zumbra::scenes::menu
