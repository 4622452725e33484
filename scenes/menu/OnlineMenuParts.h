#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/ViewNavigator.h"

// The online parts of the menu scene: the lobby and the leaderboard screens, the matchmaking
// popups, the display-name form, the account popups and the error popup they report through.
namespace zumbra::scenes::menu {

inline constexpr std::string_view kNavigateLeaderboard = "Leaderboard";

void BuildLobbyScreens(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator);
void BuildOnlinePopups(engine::GameObject& canvas, engine::ui::PopupRegistry& registry);

// The flags the player can choose and the rows show, in "FlagId" order.
[[nodiscard]] std::vector<const engine::Sprite*> FlagSprites(engine::Runtime& runtime);

struct OnlinePopupFrame {
    engine::GameObject* root;
    engine::ui::Popup* popup;
    engine::GameObject* frame;
};
// An inactive, registered popup template: a veil that takes every touch, and a themed panel.
OnlinePopupFrame OnlinePopupTemplate(engine::GameObject& canvas,
                                     engine::ui::PopupRegistry& registry, const std::string& name,
                                     engine::Vector2 size);
// A one-line input field with its "Text" and "Placeholder" labels.
engine::ui::InputField& AddInputField(engine::GameObject& parent, std::string name,
                                      engine::Vector2 centre, engine::Vector2 size,
                                      std::string placeholder);

}  // namespace zumbra::scenes::menu
