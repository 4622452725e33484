#pragma once

#include "engine/GameObject.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/ViewNavigator.h"

// The parts of the menu scene, each built under the scene's canvas.
namespace zumbra::scenes::menu {

void BuildMainMenu(engine::GameObject& canvas);
void BuildStatisticsScreen(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator);
void BuildRulesScreen(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator);
void BuildPopups(engine::GameObject& canvas, engine::ui::PopupRegistry& registry);

}  // namespace zumbra::scenes::menu
