#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/Json.h"
#include "platform/video/TextStyle.h"

class MenuPlayFab_Controller;

// The older lobby's overview in "MainMenu": a header with the player's display name, a close
// button and a scrolling list of three buttons (search player, random opponent, invite friends),
// the title and one row per game (open, then waiting, then finished). It is built from the
// client's rows, slides up from below the screen, refreshes through the client every 6 s while
// `updateable`, and slides back down on close. Locked (`clickable` false), its boxes and the
// scrolling take no touch.
//
// Rows hand the opponent's identifier and name in their JSON form; they are decoded as JSON, so
// any character of a name survives. A row whose members have the wrong types is left out with a
// log line.
class MultiPlayerMenu_Controller : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    // Scene data.
    Object multiPlayerMenu;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::ui::Label> headerName;
    engine::Handle<engine::SpriteRenderer> header;
    Object headerCanvas;
    engine::Handle<engine::ui::RectTransform> content;
    const engine::Sprite* buttonBackground = nullptr;
    const engine::Sprite* randomPlayerSearchButtonIcon = nullptr;
    const engine::Sprite* facebookPlayerSearchButtonIcon = nullptr;
    platform::FontStyle helveticaNeue = platform::FontStyle::Regular;
    platform::FontStyle helveticaNeueBold = platform::FontStyle::Bold;
    const engine::Sprite* playerSearchButtonIcon = nullptr;
    engine::Color textColor{};
    Object playerSearchButton, playerSearchButtonBackground, randomPlayerSearchButton,
        randomPlayerSearchButtonBackground, facebookPlayerSearchButton,
        facebookPlayerSearchButtonBackground;
    const engine::Sprite* gamesBackground = nullptr;
    engine::Color redTextColor{};
    engine::Handle<engine::ui::InputField> inputField;
    Object searchButton;
    engine::Handle<MenuPlayFab_Controller> menuPlayFab_Controller;
    Object loadingIcon, loadingGrey;
    const engine::Sprite* startGameIcon = nullptr;
    Object matchesTitle;
    engine::Handle<engine::ui::Button> singlePlayerButton, multiPlayerButton, optionMenuButton;
    Object closeButton, backArrow;
    const engine::Sprite* waitingArrow = nullptr;
    const engine::Sprite* openArrow = nullptr;
    std::vector<Object> gameRows;
    bool clickable = true;
    Object noPlayerFound, randomPlayerMenuGrey, randomPlayerMenuCancelText,
        randomPlayerMenuCancelButton, randomPlayerMenuLoading, randomPlayerMenuBackground,
        randomPlayerMenuFoundPlayerText, randomPlayerMenuFoundPlayerName,
        randomPlayerMenuContinueButton, randomPlayerNoPlayerSearchingText;
    bool updateable = false;
    const engine::Sprite* waitingIcon = nullptr;
    const engine::Sprite* wonIcon = nullptr;
    const engine::Sprite* lostIcon = nullptr;
    const engine::Sprite* wonArrow = nullptr;
    const engine::Sprite* lostArrow = nullptr;
    int animationSpeed = 20;
    Object connectionError_Controller;
    engine::Handle<engine::ui::Button> brontixLogo;
    std::string displayName;

    static constexpr const char* sortingLayer = "MultiPlayerMenu";
    static constexpr int boxOrder = 22;
    static constexpr int iconOrder = 23;
    static constexpr double refreshSeconds = 3.0;

    // Build operations, in the order the overlay calls them.
    void setHeaderName(const std::string& name);
    void setPlayerSearchButton();
    void setRandomPlayerSearchButton();
    void setFacebookButton();
    void setMatchesTitle();
    void setOpenGames(const platform::Json& openGames);
    void setWaitingGames(const platform::Json& waitingGames);
    void setFinishedGames(const platform::Json& finishedGames);
    void setContentHeight();
    [[nodiscard]] engine::Routine showMultiPlayerMenu();

    // The row container, or null (logged) when a member has the wrong type.
    engine::GameObject* createNewRow(const std::string& opponentDisplayName,
                                     const std::string& playerTotalScore,
                                     const std::string& opponentTotalScore,
                                     const engine::Sprite* arrow, const engine::Sprite* waitingIcon,
                                     const platform::Json& game,
                                     const std::string& opponentPlayFabId);
    // True locks the overview, false unlocks it.
    void enableButtons(bool val);

    [[nodiscard]] engine::Routine updateGames();
    void updateGamesCallback(bool change);
    [[nodiscard]] engine::Routine getDisplaynamesForOverviewCallback(platform::Json waitingGames,
                                                                     platform::Json openGames,
                                                                     platform::Json finishedGames);
    void updateGameAfterNewGameStarted(bool playerSearch, bool randomSearch);
    void updateGamesAfterNewGameCallback(bool playerSearch, bool randomSearch);
    [[nodiscard]] engine::Routine close();
    void showConnectionError();

    [[nodiscard]] const std::string& getDisplayName() const { return displayName; }
    [[nodiscard]] engine::ui::Label* getHeaderName() const { return headerName.Get(); }
    void setMenuPlayFab_Controller(MenuPlayFab_Controller* client);
    void setUpdateable(bool value) { updateable = value; }

    // r: every box of the list is W wide and this high.
    [[nodiscard]] float RowHeight() const;
    [[nodiscard]] float W() const;
    [[nodiscard]] float H() const;

protected:
    void Start() override;

private:
    enum class List { Open, Waiting, Finished };
    void FillList(const platform::Json& rows, List list);
    engine::GameObject& MakeBox(engine::GameObject& container, const std::string& name,
                                const engine::Sprite* picture, engine::Vector3 place);
    engine::ui::Label& MakeText(engine::GameObject& container, const std::string& name,
                                std::string text, engine::Vector2 size, engine::Vector3 place,
                                platform::FontStyle style, engine::Color color,
                                platform::TextAlignment alignment);
    engine::GameObject& MakeButton(const std::string& stem, int k, const engine::Sprite* icon,
                                   std::string text);
    void DestroyList();
    // The panel's background, header, close button and canvases: not drawn while it is parked,
    // since a window wider than the menu would show it below.
    void SetPanelDrawn(bool drawn);
    [[nodiscard]] std::string PlayerNameFromHeader() const;
};
