#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "foundation/events/LobbyEvents.h"
#include "menus/lobby/FlagLookup.h"

// The leaderboard screen of "Menu": at its first start it asks the online coordinator once for
// the win list; each answer shows one row per player (the first entry of a player counts), most
// wins first, equal counts in the order the players came.
class LeaderboardView : public engine::Component {
public:
    // One player's entry as the screen keeps it.
    struct LeaderboardDatum {
        int WinCount = 0;
        std::string Flag;
    };

    // Scene data: the coordinator's GetLeaderboardPlayers (none: nothing is asked).
    std::function<void()> firebaseController;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> leaderboardItem;
    engine::Handle<engine::ui::Label> header;
    std::vector<const engine::Sprite*> flagImages;

    Marrowgate::UI::FlagLookup flags;
    // By player, in the order first seen.
    std::vector<std::pair<std::string, LeaderboardDatum>> players;

    void LeaderboardPlayersHandler(
        const Marrowgate::EventManagement::GameEvents::LeaderboardPlayersEvent& eventDetails);

    // A win count as the server sends it: decimal digits; empty or anything else counts 0.
    [[nodiscard]] static int WinCountOf(const std::string& text);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;

private:
    void ShowRows();

    std::vector<engine::Handle<engine::GameObject>> rows_;
};
