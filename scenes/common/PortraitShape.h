#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"

// The shape every scene of the app is laid out for: a portrait phone screen, 540 × 960 as
// reference.
namespace zumbra::scenes {

inline constexpr float kPortraitWidth = 540.0F;
inline constexpr float kPortraitHeight = 960.0F;

// A window wider than the reference shape shows the scene in a centred full-height column of that
// shape; the scene's backdrops fill the sides.
void FitPortraitColumn(engine::Scene& scene);

// Adds the canvas-ratio adapter for the scaler on this canvas object: short screens match the
// height, tall ones keep the scene's setting.
void FollowScreenRatio(engine::GameObject& canvas);

}  // namespace zumbra::scenes
