#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace backends::sdl::demo {

inline constexpr std::string_view kSceneName = "Demo";

// A camera, one card that turns over when tapped and a canvas of every widget with a popup and a
// second view: the screenshot test draws it through the SDL backend end to end.
void Build(engine::Scene& scene);

}  // namespace backends::sdl::demo
