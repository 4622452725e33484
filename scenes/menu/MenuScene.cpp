/*
 * Assembles the menu scene: first the camera and the service objects, then the canvas, then the
 * screens and popups beneath it. Build runs the steps in sequence and hands the navigator and the
 * popup registry, both components of the canvas, to the parts that bind messages or register
 * popups. The helpers before it each create their own objects in the scene. The order is part of
 * the design, above all for the two theme components, one made before the canvas and one after
 * everything else.
 */
#include "scenes/menu/MenuScene.h"

#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ViewNavigator.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/popups/ShowPopupHelper.h"
#include "foundation/sound/Audio_Controller.h"
#include "foundation/sound/SoundController.h"
#include "online/FirebaseUtil.h"
#include "scenes/common/PortraitShape.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuTheme.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/OnlineMenuParts.h"
#include "table/singleplayer/ThemeController.h"

namespace zumbra::scenes::menu {

namespace {

// StaticValues' picture order: German, Portuguese, French, Italian, Spanish, other.
constexpr std::array<const char*, 6> staticValuesLanguages{"de", "pt", "fr", "it", "es", "en"};

void BuildKeptServices(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    auto& texts =
        scene.CreateObject("StaticValues").AddComponent<Marrowgate::Helpers::StaticValues>();
    // The index is the language's place in StaticValues' order, and the three picture lists share
    // it: slot 3 takes button_singleplayer_it, button_multiplayer_it and no_player_found_it.
    // Reordering the array would put pictures under the wrong language.
    for (std::size_t i = 0; i < staticValuesLanguages.size(); ++i) {
        const std::string language = staticValuesLanguages[i];
        // A null result leaves the slot as it was and does not stop the other pictures of the same
        // language from being set.
        if (const auto* sprite = SpriteNamed(runtime, "button_singleplayer_" + language)) {
            texts.singlePlayerButtons[i] = *sprite;
        }
        if (const auto* sprite = SpriteNamed(runtime, "button_multiplayer_" + language)) {
            texts.multiPlayerButtons[i] = *sprite;
        }
        if (const auto* sprite = SpriteNamed(runtime, "no_player_found_" + language)) {
            texts.noPlayerFound[i] = *sprite;
        }
    }
    scene.CreateObject("FirebaseUtil").AddComponent<FirebaseUtil>();
    scene.CreateObject("AdmobController").AddComponent<Marrowgate::Controllers::AdmobController>();
}

void BuildSound(engine::Scene& scene) {
    engine::GameObject& sound = scene.CreateObject("SoundController");
    sound.AddComponent<Marrowgate::Controllers::SoundController>();
    sound.AddComponent<Audio_Controller>();
}

engine::GameObject& BuildCanvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetReferenceResolution({kPortraitWidth, kPortraitHeight});
    // Tall phones keep the reference width; shorter screens match the height (FollowScreenRatio).
    scaler.SetMatchWidthOrHeight(0.0f);
    // Called once the scaler is on the canvas and has its reference resolution; the match value
    // set above is only the starting one.
    FollowScreenRatio(canvas);
    canvas.AddComponent<engine::ui::Canvas>();
    return canvas;
}

}  // namespace

void Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    FitPortraitColumn(scene);
    auto& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
    camera.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetOrthographicSize(4.8f);
    lens.SetBackground({0.09f, 0.35f, 0.21f, 1.0f});

    BuildKeptServices(scene);
    BuildSound(scene);
    // Before the canvas: the menu's theme checks its stored choice after this one's step.
    scene.CreateObject("ThemeController").AddComponent<Marrowgate::Controllers::ThemeController>();

    engine::GameObject& canvas = BuildCanvas(scene);
    // The registry and the navigator must exist before any part is built, because the builders
    // take them by reference and register with them while building.
    auto& registry = canvas.AddComponent<engine::ui::PopupRegistry>();
    canvas.AddComponent<Marrowgate::Helpers::ShowPopupHelper>();
    auto& navigator = canvas.AddComponent<engine::ui::ViewNavigator>();

    // Created ahead of the other canvas children, with the main menu next and the screens and
    // popups that cover it later. Keep that sequence when adding a part.
    engine::GameObject& background = Stretched(canvas, "Background");
    AddImage(background, Themed(runtime, "menu_background"), false).SetBackdrop(true);

    BuildMainMenu(canvas);
    BuildStatisticsScreen(canvas, navigator);
    BuildRulesScreen(canvas, navigator);
    BuildLobbyScreens(canvas, navigator);
    BuildPopups(canvas, registry);
    BuildOnlinePopups(canvas, registry);

    // Last, so that its first look reaches every picture built above.
    canvas.AddComponent<MenuTheme>();
}

}  // namespace zumbra::scenes::menu
