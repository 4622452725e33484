/*
 * Builds the main menu's view under the canvas: the logo, two large play buttons, two icon buttons
 * and the maker's logo. The play buttons' pictures are loaded for all six languages into
 * MainMenuView's arrays, and the clicks go to that view's methods. The multiplayer button also
 * sends the navigation message that opens the lobby.
 */
#include <array>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ui/NavigationMessages.h"
#include "menus/main/MainMenuView.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace zumbra::scenes::menu {

namespace {

// The main menu's picture order: German, English (and every other language), Spanish, French,
// Italian, Portuguese.
constexpr std::array<const char*, 6> mainMenuLanguages{"de", "en", "es", "fr", "it", "pt"};

using Marrowgate::UI::Views::MainMenuView;

}  // namespace

void BuildMainMenu(engine::GameObject& canvas) {
    engine::Runtime& runtime = canvas.GetRuntime();
    engine::GameObject& view = Stretched(canvas, "MainMenu");
    auto& menu = view.AddComponent<MainMenuView>();
    for (std::size_t i = 0; i < mainMenuLanguages.size(); ++i) {
        const std::string language = mainMenuLanguages[i];
        // Gives names such as button_singleplayer_de. The slot is the index in mainMenuLanguages,
        // so that list and both arrays must keep one order; a picture not found leaves null in its
        // slot and doesn't shift the others.
        menu.singlePlayerIcons[i] = SpriteNamed(runtime, "button_singleplayer_" + language);
        menu.multiPlayerIcons[i] = SpriteNamed(runtime, "button_multiplayer_" + language);
    }

    AddImage(Element(view, "Logo", {0.0f, 230.0f}, {460.0f, 240.0f}), Themed(runtime, "menu_logo"));

    engine::GameObject& single =
        Element(view, "SinglePlayerButton", {0.0f, 10.0f}, {420.0f, 110.0f});
    // Index 1 is English, the picture shown until another is set.
    menu.singlePlayer = &AddImage(single, menu.singlePlayerIcons[1], true);
    single.AddComponent<engine::ui::Button>().OnClickEvent().AddBound(menu,
                                                                      &MainMenuView::SinglePlayer);

    engine::GameObject& multi =
        Element(view, "MultiplayerButton", {0.0f, -120.0f}, {420.0f, 110.0f});
    menu.multiPlayer = &AddImage(multi, menu.multiPlayerIcons[1], true);
    multi.AddComponent<engine::ui::Button>().OnClickEvent().AddBound(menu,
                                                                     &MainMenuView::Multiplayer);
    // One click has two effects: MainMenuView::Multiplayer runs and the navigation message goes
    // out.
    engine::ui::BindNavigation(*multi.GetComponent<engine::ui::Button>(),
                               std::string(Marrowgate::UI::kNavigateMultiplayer));
    // Starts hidden though fully wired, and has to be activated elsewhere before it can be
    // clicked.
    multi.SetActive(false);

    AddIconButton(runtime, view, "OptionsButton", "options", {-75.0f, -250.0f}, 104.0f)
        .OnClickEvent()
        .AddBound(menu, &MainMenuView::OpenOptions);
    AddIconButton(runtime, view, "ResetButton", "reset", {75.0f, -250.0f}, 104.0f)
        .OnClickEvent()
        .AddBound(menu, &MainMenuView::RefreshButtonClicked);

    // Clear of the advert banner along the bottom edge (a sixth of the width, 84 here).
    AddImage(Element(view, "MakerLogo", {0.0f, -350.0f}, {240.0f, 72.0f}),
             SpriteNamed(runtime, "maker_logo"));
}

}  // namespace zumbra::scenes::menu
