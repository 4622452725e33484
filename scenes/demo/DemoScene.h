#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace zumbra::scenes::demo {

inline constexpr std::string_view kSceneName = "Demo";

// A camera and one card that turns over when tapped: proves scenes, sprites, hit boxes, input
// routing, tweens and routines end to end until the app's own scenes exist.
void Build(engine::Scene& scene);

}  // namespace zumbra::scenes::demo
