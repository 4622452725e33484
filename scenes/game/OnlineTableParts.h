#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/RectTransform.h"
#include "foundation/helpers/SafeArea.h"
#include "table/multiplayer/MultiPlayerGameController.h"

// The online parts of the table scene: the online table controller and the connection watchdog
// (both switched off until the driver starts an online match) and the popup
// "PopupConnectionLost".
namespace zumbra::scenes::game {

struct OnlineTableParts {
    engine::Handle<engine::Component> connectionCheckHelper;
    engine::Handle<Marrowgate::Controllers::MultiPlayerGameController> multiPlayerGameController;
};

OnlineTableParts BuildOnlineTableParts(engine::Scene& scene, engine::GameObject& popupCanvas,
                                       engine::ui::PopupRegistry& registry,
                                       Marrowgate::Helpers::SafeArea& safeArea,
                                       engine::ui::RectTransform& enemyArea,
                                       engine::ui::RectTransform& playerArea);

}  // namespace zumbra::scenes::game
