#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"

// The slide of the older menus' panels: each frame a panel moves from its position p towards
// its target t by p + (t − p) × clamp01(frame time × speed), on the game clock, with z 0; once
// more than 0.2 s have passed and x and y both lie strictly within a thousandth of the target's
// (within 0.001 of a target of 0, where that band would be empty), it is put exactly on t.
namespace Marrowgate::UI {

// One frame's step; also the arrival test, exposed for tests.
[[nodiscard]] engine::Vector3 GlideStep(engine::Vector3 position, engine::Vector3 target,
                                        double frameSeconds, int speed);
[[nodiscard]] bool NearTarget(float value, float target);

// Ends when the panel has been placed (or is gone).
engine::Routine GlidePanel(engine::Handle<engine::GameObject> panel, engine::Vector3 target,
                           int speed);

// World height and position of an older panel's background picture (zero without one).
[[nodiscard]] float WorldHeight(const engine::SpriteRenderer* background);
[[nodiscard]] float WorldWidth(const engine::SpriteRenderer* background);
[[nodiscard]] engine::Vector3 WorldPosition(const engine::SpriteRenderer* background);

// World units per canvas unit in the older menus.
inline constexpr float worldPerCanvasUnit = 0.0205f;

}  // namespace Marrowgate::UI
