#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace zumbra::scenes::oldergame {

// The older pair names its table scene "Game" too, so one executable runs one pair.
inline constexpr std::string_view kSceneName = "Game";

// The older table scene: the table picture (16 world units tall at scale 1) with black borders,
// the card table, both side areas with their information bars, names, turn arrows, total scores
// and score icons, the game header with game, round and time rows, the back arrow, the dealer
// coin, the sweep and announcement banners, the finish form, the connection-error panel and the
// house advert's pictures, the older animation controller, header and finish form, and on
// "Main Camera" the driver Background_Controller, which lays it all out when the scene starts and
// adds the table controller. The kept StaticValues and AdPanelCounter live here too.
void Build(engine::Scene& scene);

}  // namespace zumbra::scenes::oldergame
