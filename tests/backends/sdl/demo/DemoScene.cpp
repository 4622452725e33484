/*
 * Fills an empty scene with a camera, a card and the UI canvas. It takes the sorting layers and
 * sprite library from the runtime, so both must be available before Build is called.
 */
#include "tests/backends/sdl/demo/DemoScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "tests/backends/sdl/demo/DemoCard.h"
#include "tests/backends/sdl/demo/DemoUi.h"

namespace backends::sdl::demo {

void Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // The layer names are set before the card's renderer asks for "CardLayer" by name.
    runtime.Get<engine::SortingLayers>().Set({"Default", "CardLayer"});
    const auto& sprites = runtime.Get<engine::SpriteLibrary>();

    auto& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
    camera.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    // 100 pixels per unit on a 1920-pixel-high screen, as the atlases are drawn.
    lens.SetOrthographicSize(9.6f);
    lens.SetBackground({0.05f, 0.35f, 0.2f, 1.0f});

    const engine::Sprite* back = sprites.Find("card_back_light");
    const engine::Sprite* face = sprites.Find("card_light_coins_1");
    auto& card = scene.CreateObject("Card");
    auto& renderer = card.AddComponent<engine::SpriteRenderer>(back);
    renderer.SetSortingLayer("CardLayer");
    // Find can return null when the atlas lacks the sprite. The fixed size then still gives the
    // card an area that can be pressed.
    const engine::Vector2 size = back != nullptr ? back->WorldSize() : engine::Vector2{1.5f, 2.3f};
    card.AddComponent<engine::HitBox>(size);
    // The card starts face down: its renderer was given the back, matching the initial state of
    // DemoCard.
    card.AddComponent<DemoCard>(face, back);
    BuildUi(scene);
}

}  // namespace backends::sdl::demo
