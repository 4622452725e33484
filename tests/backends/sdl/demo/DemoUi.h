#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace backends::sdl::demo {

inline constexpr std::string_view kDemoPopup = "PopupDemo";

// The demo's UI: an overlay canvas (reference 1080 × 1920, blending width and height) with a
// title, a button that shows the popup "PopupDemo", a text field, a dropdown, a scroll list of
// rows copied from a template, a second view reached by the navigation message "Multiplayer"
// and left by "Menu", and a frame counter drawn by the immediate GUI pass.
void BuildUi(engine::Scene& scene);

}  // namespace backends::sdl::demo
