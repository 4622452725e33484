/*
 * Builds the two online screens, the lobby and the leaderboard, from the same parts: a framed
 * full-screen view, a scrolling list and a hidden row template. Each builder adds the screen's
 * view component, fills its fields with the labels, pictures and functions it works with, and
 * binds the navigator so that messages show or hide the screen. The lobby's back button leads to
 * the main menu, the leaderboard's to the lobby. Both screens end inactive until a message opens
 * them.
 */
#include <array>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ui/NavigationMessages.h"
#include "menus/lobby/LeaderboardItemUI.h"
#include "menus/lobby/LeaderboardView.h"
#include "menus/lobby/MatchItemUI.h"
#include "menus/lobby/MultiplayerView.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/OnlineAccess.h"
#include "scenes/menu/OnlineMenuParts.h"

namespace zumbra::scenes::menu {

namespace {

using engine::GameObject;
using engine::ui::Label;
using Marrowgate::UI::Views::MultiplayerView;
using platform::TextAlignment;

// The flags of the art, in the order the name form offers them.
constexpr std::array<const char*, 39> flagCodes{
    "AR", "AT", "BE", "BG", "BR", "CA", "CH", "CL", "CN", "CO", "CZ", "DE", "DK",
    "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE", "IN", "IS", "IT", "JP", "LU",
    "MX", "NL", "NO", "PL", "PT", "RO", "RU", "SE", "TR", "UA", "US", "UY", "VE"};

// Centre of the 96-high header in the 740-high panel: the band spans 254 to 350, 20 below the
// panel's top at 370, so the panel's other content has to stay under 254.
constexpr float headerY = 302.0f;

struct OnlineScreen {
    GameObject* view;
    GameObject* panel;
    GameObject* header;
    Label* title;
};

// A full-screen view like the menu's other screens: felt, tall panel, header band with its title
// and a back button sending `backMessage`.
OnlineScreen BuildOnlineScreen(GameObject& canvas, std::string name, std::string_view backMessage) {
    engine::Runtime& runtime = canvas.GetRuntime();
    GameObject& view = Stretched(canvas, std::move(name));
    auto& backdrop = AddImage(view, Themed(runtime, "menu_background"), true);
    backdrop.SetBlocksWorldInput(true);
    backdrop.SetBackdrop(true);
    GameObject& panel = Element(view, "Panel", {0.0f, 25.0f}, {480.0f, 740.0f});
    AddImage(panel, Themed(runtime, "dialog_frame_tall"), true);
    GameObject& header = Element(panel, "Header", {0.0f, headerY}, {480.0f, 96.0f});
    AddImage(header, Themed(runtime, "panel_header"));
    GameObject& titleObject = Element(header, "Title", {0.0f, 4.0f}, {290.0f, 70.0f});
    // Clips a title that is too long even at the smallest size, 14, so it can't run into the
    // header's buttons: the box ends 145 from the middle and the 72-wide buttons start at 150.
    titleObject.AddComponent<engine::ui::RectMask>();
    Label& title = AddLabel(titleObject, 30, headerInk, TextAlignment::MiddleCenter, true);
    title.SetBestFit(true);
    title.SetBestFitMinSize(14);
    title.SetBestFitMaxSize(30);
    auto& back = AddIconButton(runtime, header, "BackButton", "back", {-186.0f, 4.0f}, 72.0f);
    engine::ui::BindNavigation(back, std::string(backMessage));
    return {&view, &panel, &header, &title};
}

// A vertical scroll list; returns its content.
GameObject& ScrollList(GameObject& parent, std::string name, engine::Vector2 centre,
                       engine::Vector2 size) {
    GameObject& scrollObject = Element(parent, std::move(name), centre, size);
    auto& scroll = scrollObject.AddComponent<engine::ui::ScrollRect>();
    auto& viewport = AddImage(scrollObject, nullptr, true);
    viewport.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    GameObject& content = scrollObject.CreateChild("Content");
    auto& contentRect = content.AddComponent<engine::ui::RectTransform>();
    // Anchored and pivoted at the top edge, so the content takes the list's width and grows
    // downwards; the fitter supplies the height. Four 64-high rows need 4 * 64 + 3 * 6 + 12 = 286,
    // more than the lobby list's 280, so scrolling begins there.
    contentRect.SetLayout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetPadding({6.0f, 6.0f, 6.0f, 6.0f});
    layout.SetSpacing(6.0f);
    layout.SetChildControlHeight(true);
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&contentRect);
    return content;
}

// An inactive row template under `owner`: the row picture, a flag and a name clipped to its
// box. Returns the row, the flag's object and the name label.
struct RowParts {
    GameObject* row;
    engine::ui::Image* flag;
    Label* name;
};
RowParts RowTemplate(GameObject& owner, std::string name, float nameWidth) {
    engine::Runtime& runtime = owner.GetRuntime();
    GameObject& row = Element(owner, std::move(name), {0.0f, 0.0f}, {420.0f, 64.0f});
    AddImage(row, Themed(runtime, "row_background"), true);
    // The list's layout group controls its children's heights, so the row has to state its own.
    row.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(64.0f);
    GameObject& flag = Element(row, "Flag", {-168.0f, 0.0f}, {60.0f, 40.0f});
    auto& flagImage = AddImage(flag, nullptr);
    flagImage.SetPreserveAspect(true);
    // Shifting the centre by half the width keeps the left edge at -120 for every width: 270 gives
    // centre 15 and right edge 150, just short of the Join picture, which starts at 152.
    GameObject& text = Element(row, "Name", {-120.0f + nameWidth * 0.5f, 0.0f}, {nameWidth, 52.0f});
    text.AddComponent<engine::ui::RectMask>();
    Label& label = AddLabel(text, 22, panelInkLight, TextAlignment::MiddleLeft, true);
    label.SetWrap(false);
    row.SetActive(false);
    return {&row, &flagImage, &label};
}

// Clicks go from the buttons straight to MultiplayerView, which gets the captions as pointers
// because no text is set here; even the header's title is handed over, as the player's name.
void BuildLobby(GameObject& canvas, engine::ui::ViewNavigator& navigator) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlineScreen screen = BuildOnlineScreen(canvas, "MultiplayerScreen", kNavigateMainMenu);
    auto& lobby = screen.view->AddComponent<MultiplayerView>();
    lobby.playerName = screen.title;
    lobby.flagImages = FlagSprites(runtime);
    // The function is stored, not its result, so the view can ask at the moment it needs to know.
    lobby.hasRememberedAccount = OnlineAccess::HasRememberedAccount;

    auto& signIn =
        AddIconButton(runtime, *screen.header, "SignInButton", "account", {186.0f, 4.0f}, 72.0f);
    signIn.OnClickEvent().AddBound(lobby, &MultiplayerView::LoginButtonClicked);
    lobby.signInButton = &signIn.Owner();
    auto& signOut =
        AddIconButton(runtime, *screen.header, "SignOutButton", "close", {186.0f, 4.0f}, 72.0f);
    signOut.OnClickEvent().AddBound(lobby, &MultiplayerView::SignOutButtonClicked);
    lobby.signOutButton = &signOut.Owner();
    // Sign-in and sign-out share one place in the header, so only one of them should be active at
    // a time; the screen starts with sign-in.
    signOut.Owner().SetActive(false);

    MadeButton random =
        AddTextButton(*screen.panel, "RandomOpponentButton", Themed(runtime, "button"),
                      {0.0f, 204.0f}, {400.0f, 76.0f}, 26);
    random.button->OnClickEvent().AddBound(lobby, &MultiplayerView::SearchRandomOpponent);
    lobby.randomOpponent = random.caption;
    MadeButton custom = AddTextButton(*screen.panel, "CreateMatchButton", Themed(runtime, "button"),
                                      {0.0f, 118.0f}, {400.0f, 76.0f}, 26);
    custom.button->OnClickEvent().AddBound(lobby, &MultiplayerView::CreateMatch);
    lobby.customMatch = custom.caption;

    GameObject& matchesTitle =
        Element(*screen.panel, "MatchesTitle", {0.0f, 50.0f}, {420.0f, 40.0f});
    lobby.matches = &AddLabel(matchesTitle, 24, panelInkLight, TextAlignment::MiddleLeft, true);

    GameObject& content = ScrollList(*screen.panel, "MatchList", {0.0f, -112.0f}, {440.0f, 280.0f});
    lobby.itemContent = &content;
    // The template sits under the view, outside the list's content, so it doesn't count as a row
    // of the list.
    RowParts row = RowTemplate(*screen.view, "MatchRow", 270.0f);
    auto& item = row.row->AddComponent<Marrowgate::UI::MatchItemUI>();
    item.matchName = row.name;
    item.flag = row.flag;
    // Only a picture: the button is the whole row.
    AddImage(Element(*row.row, "Join", {176.0f, 0.0f}, {48.0f, 48.0f}),
             SpriteNamed(runtime, "row_icon_start_game"));
    row.row->AddComponent<engine::ui::Button>().OnClickEvent().AddBound(
        item, &Marrowgate::UI::MatchItemUI::JoinGame);
    lobby.menuItem = row.row;

    MadeButton board = AddTextButton(*screen.panel, "LeaderboardButton", Themed(runtime, "button"),
                                     {0.0f, -300.0f}, {400.0f, 70.0f}, 24);
    engine::ui::BindNavigation(*board.button, std::string(kNavigateLeaderboard));
    lobby.leaderboard = board.caption;

    // No binding here hides the lobby on the leaderboard message, so it stays active behind that
    // screen, and going back only has to hide the leaderboard.
    navigator.Bind(std::string(Marrowgate::UI::kNavigateMultiplayer), *screen.view, true);
    navigator.Bind(std::string(kNavigateMainMenu), *screen.view, false);
    screen.view->SetActive(false);
}

// Follows BuildLobby's pattern, but its only button is the back button; the players come through
// the function stored in firebaseController.
void BuildLeaderboard(GameObject& canvas, engine::ui::ViewNavigator& navigator) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlineScreen screen =
        BuildOnlineScreen(canvas, "LeaderboardScreen", Marrowgate::UI::kNavigateMultiplayer);
    auto& view = screen.view->AddComponent<LeaderboardView>();
    view.header = screen.title;
    view.flagImages = FlagSprites(runtime);
    view.firebaseController = OnlineAccess::GetLeaderboardPlayers;
    AddImage(Element(*screen.header, "Trophy", {186.0f, 4.0f}, {60.0f, 60.0f}),
             Themed(runtime, "icon_leaderboard"));

    GameObject& content =
        ScrollList(*screen.panel, "LeaderboardList", {0.0f, -48.0f}, {440.0f, 600.0f});
    view.content = &content;
    RowParts row = RowTemplate(*screen.view, "LeaderboardRow", 250.0f);
    auto& item = row.row->AddComponent<Marrowgate::UI::LeaderboardItemUI>();
    item.playerName = row.name;
    item.flag = row.flag;
    GameObject& wins = Element(*row.row, "Wins", {160.0f, 0.0f}, {80.0f, 52.0f});
    item.winCount = &AddLabel(wins, 24, panelInkLight, TextAlignment::MiddleRight, true);
    view.leaderboardItem = row.row;

    navigator.Bind(std::string(kNavigateLeaderboard), *screen.view, true);
    navigator.Bind(std::string(Marrowgate::UI::kNavigateMultiplayer), *screen.view, false);
    // Needed besides the multiplayer binding, so a message straight to the main menu doesn't leave
    // this screen open.
    navigator.Bind(std::string(kNavigateMainMenu), *screen.view, false);
    screen.view->SetActive(false);
}

}  // namespace

// Looks each code up as a sprite name and skips those without a picture, so the result holds no
// null but can be shorter than flagCodes. An index is a place among the flags found: with only AT
// missing, BE is at 1 instead of 2.
std::vector<const engine::Sprite*> FlagSprites(engine::Runtime& runtime) {
    std::vector<const engine::Sprite*> flags;
    for (const char* code : flagCodes) {
        if (const auto* sprite = SpriteNamed(runtime, code)) {
            flags.push_back(sprite);
        }
    }
    return flags;
}

void BuildLobbyScreens(GameObject& canvas, engine::ui::ViewNavigator& navigator) {
    BuildLobby(canvas, navigator);
    BuildLeaderboard(canvas, navigator);
}

}  // namespace zumbra::scenes::menu
