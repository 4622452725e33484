#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/CloudEvents.h"

namespace Marrowgate::UI::Views {

// The newer main menu, first screen of "Menu". At its start it picks the button pictures by the
// device language, shows "PopupFirstTimeDialog" once per installation ("FirstTime"), asks the
// online layer whether it is up (CheckIsConnectedEvent) and reopens the lobby when the last
// screen left was an online match ("Multiplayer" 1). The multiplayer button (kept hidden by the
// scene) shows on the first of FirebaseUtilInitializedEvent, FirebaseInitializedEvent and
// SignedInUserEvent, and stays shown. The three handlers are on the bus only while active.
class MainMenuView : public engine::Component {
public:
    static constexpr std::size_t languageCount = 6;

    // Scene data: pictures by the menu's language index (German 0, English and every other
    // language 1, Spanish 2, French 3, Italian 4, Portuguese 5).
    std::array<const engine::Sprite*, languageCount> singlePlayerIcons{};
    std::array<const engine::Sprite*, languageCount> multiPlayerIcons{};
    engine::Handle<engine::ui::Image> singlePlayer;
    engine::Handle<engine::ui::Image> multiPlayer;

    [[nodiscard]] static int LanguageIndex(std::string_view deviceLanguage);

    // Buttons (scene data).
    void Multiplayer();
    void OpenOptions();
    void SinglePlayer();
    void RefreshButtonClicked();

    void FirebaseUtilInitializedHandler(
        const EventManagement::GameEvents::FirebaseUtilInitializedEvent& eventDetails);
    void FirebaseInitializedHandler(
        const EventManagement::GameEvents::FirebaseInitializedEvent& eventDetails);
    void SignedInUserHandler(const EventManagement::GameEvents::SignedInUserEvent& eventDetails);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;

private:
    void ShowMultiplayerButton();
};

}  // namespace Marrowgate::UI::Views
