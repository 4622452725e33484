#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "foundation/domain/MatchRequests.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "menus/lobby/FlagLookup.h"

namespace Marrowgate::UI::Views {

// The online lobby of "Menu", opened by the navigation message "Multiplayer". It never talks to
// the game server: it raises the lobby events the online coordinator turns into requests, and
// rebuilds its match list from every MatchListEvent. The list is asked every `refreshRate`
// seconds of game time while the lobby is active, the first time one interval after its start.
// The player's own open match is never listed. Its four handlers are on the bus only while it is
// active.
class MultiplayerView : public engine::Component {
public:
    // Scene data.
    engine::Handle<engine::ui::Label> playerName;
    engine::Handle<engine::GameObject> signInButton;
    engine::Handle<engine::GameObject> signOutButton;
    engine::Handle<engine::GameObject> itemContent;
    engine::Handle<engine::GameObject> menuItem;
    engine::Handle<engine::ui::Label> randomOpponent;
    engine::Handle<engine::ui::Label> matches;
    engine::Handle<engine::ui::Label> leaderboard;
    engine::Handle<engine::ui::Label> customMatch;
    float refreshRate = 5.0f;
    std::vector<const engine::Sprite*> flagImages;
    // The authentication controller's HasRememberedAccount (scene data; none: no account).
    std::function<bool()> hasRememberedAccount;

    std::vector<Domain::MatchRequests> matchRequests;
    std::vector<engine::Handle<engine::GameObject>> matchObjects;
    FlagLookup flags;
    double time = 0.0;

    void GetMatchList();
    // Buttons (scene data).
    void CreateMatch();
    void SearchRandomOpponent();
    void LoginButtonClicked();
    void SignOutButtonClicked();

    void SetPlayerNameHandler(const EventManagement::GameEvents::SetPlayerNameEvent& eventDetails);
    void SignOutHandler(const EventManagement::GameEvents::SignOutEvent& eventDetails);
    void SignedInUserHandler(const EventManagement::GameEvents::SignedInUserEvent& eventDetails);
    void MatchListHandler(const EventManagement::GameEvents::MatchListEvent& eventDetails);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;
    void Update() override;

private:
    void ShowSignedIn(bool signedIn);
};

}  // namespace Marrowgate::UI::Views
