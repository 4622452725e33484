#pragma once

#include "app/AppOptions.h"
#include "engine/SceneManager.h"

namespace zumbra::app {

// Registers the scenes of this executable in build order; index 0 is the first scene loaded.
void RegisterScenes(engine::SceneManager& scenes, ScenePair pair);

}  // namespace zumbra::app
