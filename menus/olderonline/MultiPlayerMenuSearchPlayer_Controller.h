#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "menus/olderonline/OverviewBox.h"
#include "platform/Json.h"
#include "platform/video/TextStyle.h"

class MenuPlayFab_Controller;
class MultiPlayerMenu_Controller;

// The overview's search button: it slides in the player search, where a display name typed in
// the field (ended from the phone's keyboard, or the search button) is asked of the client; a
// found player shows in a result bar whose start icon starts a game with that player. The panel
// slides out to the right again by its back arrow or after a started game. The client is always
// asked before the loading shows, so an answer comes after the call.
class MultiPlayerMenuSearchPlayer_Controller : public OverviewBox {
public:
    using Object = engine::Handle<engine::GameObject>;

    engine::Handle<engine::ui::InputField> inputField;
    // Its child 4 holds the result bar.
    Object searchPlayerMenu;
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;
    engine::Handle<MenuPlayFab_Controller> menuPlayFab_Controller;
    engine::Handle<engine::SpriteRenderer> multiPlayerMenuBackground;
    Object searchButton, loadingIcon, loadingGrey, searchResultsBar, searchResultsStartGameIcon;
    const engine::Sprite* gamesBackground = nullptr;
    const engine::Sprite* startGameIcon = nullptr;
    engine::Handle<engine::ui::Label> searchResultsText;
    platform::FontStyle fontForText = platform::FontStyle::Bold;
    Object multiPlayerSearchPlayerBackButton, backArrow, noPlayerFound;
    int animationSpeed = 20;
    Object connectionError_Controller;
    std::string inputString;

    void setConnectionError_Controller(engine::GameObject* value) {
        connectionError_Controller = value;
    }
    void setNoPlayerFound(engine::GameObject* value) { noPlayerFound = value; }
    void setFontForText(platform::FontStyle value) { fontForText = value; }
    void setMenuPlayFab_Controller(MenuPlayFab_Controller* value);
    void setGamesBackgrond(const engine::Sprite* value) { gamesBackground = value; }
    void setLoadingIcon(engine::GameObject* value) { loadingIcon = value; }
    void setLoadingGrey(engine::GameObject* value) { loadingGrey = value; }
    void setStartGameIcon(const engine::Sprite* value) { startGameIcon = value; }
    void setInputField(engine::ui::InputField* value) { inputField = value; }
    void setSearchPlayerMenu(engine::GameObject* value) { searchPlayerMenu = value; }
    void setHeader(engine::SpriteRenderer* value) { header = value; }
    void setMultiPlayerMenu_Controller(MultiPlayerMenu_Controller* value);
    void setMultiPlayerMenuBackground(engine::SpriteRenderer* value) {
        multiPlayerMenuBackground = value;
    }
    void setBackArrow(engine::GameObject* value);
    void setSearchButton(engine::GameObject* value);

    void show(bool val);
    [[nodiscard]] engine::Routine doShowAnimation();
    void searchForPlayer(bool fromKeyboard);
    void showNoPlayerFound();
    void showPlayerFound(const std::string& name);
    void startNewGame();
    void startNewGameCallback(bool alreadyAGame);
    void getOpponentNameForGoingDirectInGameCallback(const std::string& opponentPlayFabId);
    void getGameInfoForGoingDirectInGameCallback(const platform::Json& game,
                                                 const std::string& opponentPlayFabId);
    [[nodiscard]] engine::Routine updateGameAfterNewGameStartedCallback();
    [[nodiscard]] engine::Routine hide();
    void showConnectionError();

    // The loading veil and icon over the search panel, or back under the overview.
    void ShowLoadingOverPanel(bool over);

protected:
    void OnTap() override;
    void Update() override;

private:
    [[nodiscard]] engine::Routine Slide(engine::Vector3 target);
    void SetSearchInputOn(bool on);
    void DestroyResult();
    [[nodiscard]] std::string ResultText() const;
    // The panel is not drawn while it is parked, since a window wider than the menu would show
    // it beside; the "no player found" picture keeps its state across.
    void SetPanelDrawn(bool drawn);

    bool endEditAttached_ = false;
    bool noPlayerFoundShown_ = false;
};

// The search panel's search button: any release searches.
class MultiPlayerMenuSearchPlayerButton_Controller : public engine::Component {
public:
    engine::Handle<MultiPlayerMenuSearchPlayer_Controller> multiPlayerMenuSearchPlayer_Controller;
    void setMultiPlayerMenuSearchPlayer_Controller(MultiPlayerMenuSearchPlayer_Controller* value) {
        multiPlayerMenuSearchPlayer_Controller = value;
    }

protected:
    void Released() override;
};

// The search panel's back arrow: any release slides the panel out.
class MultiPlayerMenuSearchPlayerBackButton_Controller : public engine::Component {
public:
    engine::Handle<MultiPlayerMenuSearchPlayer_Controller> multiPlayerMenuSearchPlayer_Controller;
    void setMultiPlayerMenu_Controller(MultiPlayerMenuSearchPlayer_Controller* value) {
        multiPlayerMenuSearchPlayer_Controller = value;
    }

protected:
    void Released() override;
};

// The result bar's start icon: any release starts a game with the found player.
class SearchResultsStartGameIcon_Controller : public engine::Component {
public:
    engine::Handle<MultiPlayerMenuSearchPlayer_Controller> multiPlayerMenuSearchPlayer_Controller;
    void setMultiPlayerMenuSearchPlayer_Controller(MultiPlayerMenuSearchPlayer_Controller* value) {
        multiPlayerMenuSearchPlayer_Controller = value;
    }

protected:
    void Released() override;
};
