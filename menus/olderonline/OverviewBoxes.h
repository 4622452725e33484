#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/olderonline/OverviewBox.h"
#include "platform/Json.h"

class MultiPlayerMenu_Controller;

// A game row of the older overview: a tap opens the game on the older online table, through the
// carrier.
class MultiPlayerOpenGame_Controller : public OverviewBox {
public:
    std::string opponentDisplayName;
    std::string playerDisplayName;
    platform::Json game;
    std::optional<std::string> playerPlayFabId;
    std::string enemyPlayFabId;

    void setHeader(engine::SpriteRenderer* value) { header = value; }
    void setGame(platform::Json value) { game = std::move(value); }
    void setOpponentDisplayName(std::string value) { opponentDisplayName = std::move(value); }
    void setPlayerDisplayName(std::string value) { playerDisplayName = std::move(value); }
    void setPlayerPlayFabId(std::string value) { playerPlayFabId = std::move(value); }
    void setEnemyPlayFabId(std::string value) { enemyPlayFabId = std::move(value); }

    void openGame();

protected:
    void OnTap() override { openGame(); }
};

// The list's title "Matches:": no action; its hit box comes back with the clipping rule.
class MatchesTitle_Controller : public OverviewBox {
public:
    void setHeader(engine::SpriteRenderer* value) { header = value; }

protected:
    [[nodiscard]] bool HitBoxFollowsVisibility() const override { return true; }
};

// The overview's close button: any release of its hit box closes the overview.
class MultiPlayerMenuX_Controller : public engine::Component {
public:
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;

protected:
    void Released() override;
};

// The invite button of the older overview: shares the invitation naming the header's player.
class Facebook_Controller : public OverviewBox {
public:
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;

    void SetHeader(engine::SpriteRenderer* value) { header = value; }
    void SetMultiPlayerMenu_Controller(MultiPlayerMenu_Controller* overview);
    void InitCallback() { ShareLink(); }
    void ShareLink();

protected:
    void OnTap() override;
};
