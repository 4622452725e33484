#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

// Scene data shared by the two older scenes: sprites in world units, world canvases whose labels
// and buttons sit at half the canvas's scale (so a canvas length S is S × 0.0205 / 2 world units),
// and the size the background will have once its scene's start has fitted it.
namespace zumbra::scenes::older {

// Both older backgrounds are drawn 16 world units tall at scale 1, so the non-phone fit comes out
// near 9 : 16: the named picture re-indexed at the pixels per unit that make it so.
[[nodiscard]] const engine::Sprite* SixteenUnitsTall(engine::Runtime& runtime,
                                                     const std::string& name);

// W × H of a background of drawn size `atScaleOne` after the fit its scene's start will apply.
[[nodiscard]] engine::Vector2 FittedExtent(engine::Runtime& runtime, engine::Vector2 atScaleOne);
[[nodiscard]] bool OnPhone(engine::Runtime& runtime);

[[nodiscard]] const engine::Sprite* Art(engine::Runtime& runtime, const std::string& name);
// The picture of the device language: `stem` + de, pt, fr, it, es or en.
[[nodiscard]] std::string LanguageSuffix(engine::Runtime& runtime);

engine::SpriteRenderer& Picture(engine::GameObject& object, const engine::Sprite* sprite, int order,
                                bool enabled = true);
engine::GameObject& PictureObject(engine::Scene& scene, std::string name,
                                  const engine::Sprite* sprite, int order, engine::Vector2 at,
                                  bool enabled = true);
engine::GameObject& PictureChild(engine::GameObject& parent, std::string name,
                                 const engine::Sprite* sprite, int order, engine::Vector2 at,
                                 bool enabled = true);
// A picture scaled to a world width (uniformly).
void ScaleToWidth(engine::GameObject& object, float width);

// A world canvas (scale 0.0205) as a root object, or under `parent`.
engine::GameObject& WorldCanvas(engine::Scene& scene, std::string name, int order);
engine::GameObject& WorldCanvasChild(engine::GameObject& parent, std::string name, int order);

// A label or button on a canvas, at half the canvas's scale, centred at world point `at`,
// `size` canvas units large. A button's caption is its first child "Text".
engine::ui::Label& CanvasLabel(engine::GameObject& canvas, std::string name, engine::Vector2 at,
                               engine::Vector2 size, int fontSize,
                               engine::Color colour = {1.0F, 1.0F, 1.0F, 1.0F});
engine::ui::Button& CanvasButton(engine::GameObject& canvas, std::string name, engine::Vector2 at,
                                 engine::Vector2 size, const engine::Sprite* sprite, int fontSize);
// Canvas units for a world length on these canvases.
[[nodiscard]] float CanvasUnits(float world);

}  // namespace zumbra::scenes::older
