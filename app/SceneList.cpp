/*
 * Registers one of two menu and game pairs, each scene as a name with its build function. The menu
 * goes in first in both, because StartApp loads index 0.
 */
#include "app/SceneList.h"

#include "scenes/game/GameScene.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/oldergame/OlderGameScene.h"

namespace zumbra::app {

void RegisterScenes(engine::SceneManager& scenes, ScenePair pair) {
    if (pair == ScenePair::Older) {
        scenes.Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                        zumbra::scenes::mainmenu::Build);
        scenes.Register(std::string(zumbra::scenes::oldergame::kSceneName),
                        zumbra::scenes::oldergame::Build);
        // Returning here keeps the pairs exclusive; any value other than Older gets the second
        // pair.
        return;
    }
    scenes.Register(std::string(zumbra::scenes::menu::kSceneName), zumbra::scenes::menu::Build);
    scenes.Register(std::string(zumbra::scenes::game::kSceneName), zumbra::scenes::game::Build);
}

}  // namespace zumbra::app
