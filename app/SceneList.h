#pragma once

#include "engine/SceneManager.h"

namespace zumbra::app {

// Registers the scenes of this executable in build order; index 0 is the first scene loaded.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace zumbra::app
