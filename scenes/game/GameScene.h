#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace zumbra::scenes::game {

inline constexpr std::string_view kSceneName = "Game";

// The table scene "Game": camera, felt, the card table (40 cards, three places, capture pile),
// the game header with names, points, game and round, match clock and back button, both score
// boards, the player areas, the popups "PopupFinishForm", "PopupZumbraBanner" and
// "PopupAnnouncementBanner", and the driver GameController with the single-player table, the
// header controller and the theme controller. Laid out for a portrait screen (540 × 960 as
// reference); the felt, header and popup pictures follow "DarkMode" / "LightMode".
void Build(engine::Scene& scene);

}  // namespace zumbra::scenes::game
