#include "app/SceneList.h"

#include "scenes/game/GameScene.h"
#include "scenes/menu/MenuScene.h"

namespace zumbra::app {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(zumbra::scenes::menu::kSceneName), zumbra::scenes::menu::Build);
    scenes.Register(std::string(zumbra::scenes::game::kSceneName), zumbra::scenes::game::Build);
}

}  // namespace zumbra::app
