/*
 * Builds and runs the sliding overview panel: three buttons, a title and one row for each open,
 * waiting or finished game, all hung in a scroll content and sized in fractions of the background.
 * Opening glides the panel in and starts a refresh chain, in which a timed request to the client
 * leads to callbacks that rebuild the rows and arm the next request. The flag updateable gates
 * that chain, and closing clears it before the panel glides out and the list is destroyed. The
 * handles and sprites have to be set before the buttons are made, and the title has to exist
 * before the rows, which are stacked beneath it.
 */
#include "menus/olderonline/MultiPlayerMenu_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/older/PanelGlide.h"
#include "menus/olderonline/GameListFilter.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerMenuSearchPlayer_Controller.h"
#include "menus/olderonline/OverviewBoxes.h"
#include "menus/olderonline/RandomPlayerSearch_Controller.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int bestFitMaximum = 300;
// Labels are laid out in units a hundred times finer than the world's, then shrunk by this scale,
// so best fit can choose among large whole font sizes.
constexpr float textScale = 0.01f;
// In canvas units, unlike the row sizes: setContentHeight adds it after the division by
// worldPerCanvasUnit.
constexpr float contentMargin = 75.0f;
// The three buttons and the title above the rows.
constexpr int boxesAboveRows = 4;

Vector2 SpriteSize(const engine::Sprite* sprite) {
    return sprite == nullptr ? Vector2{} : sprite->WorldSize();
}

// The height as drawn, with the scales of all parents included; 0 for an object without a picture
// or sprite, which makes FillList put the next row in the same place.
float WorldHeightOf(const engine::GameObject& object) {
    const auto* picture = object.GetComponent<engine::SpriteRenderer>();
    return picture == nullptr
               ? 0.0f
               : SpriteSize(picture->GetSprite()).y * object.Transform().LossyScale().y;
}

// A uniform world scale that makes `sprite` `height` tall (0 for a sprite without size).
float ScaleToHeight(const engine::Sprite* sprite, float height) {
    // A sprite 2 units tall asked to be 0.45 tall gives 0.225. The caller uses the scale for both
    // axes, so the proportions stay.
    const float drawn = SpriteSize(sprite).y;
    return drawn > 0.0f ? height / drawn : 0.0f;
}

// Relies on the box being the first child made in its container. The box carries the picture, the
// hit box and the controller, so anything created before it in a container would break the taps,
// the blocking and the row stacking.
engine::GameObject* BoxOf(const MultiPlayerMenu_Controller::Object& container) {
    return container ? container->Child(0) : nullptr;
}

void SetPictureEnabled(engine::GameObject* object, bool enabled) {
    if (auto* picture =
            object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetEnabled(enabled);
    }
}

// Starts at the object itself and switches only the nearest canvas at or above it; canvases
// further up keep their state.
void SetCanvasAboveEnabled(engine::GameObject* object, bool enabled) {
    for (; object != nullptr; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) {
            canvas->SetEnabled(enabled);
            return;
        }
    }
}

void SetHitBoxEnabled(engine::GameObject* object, bool enabled) {
    if (auto* hitBox = object != nullptr ? object->GetComponent<engine::HitBox>() : nullptr) {
        hitBox->SetEnabled(enabled);
    }
}

void SetInteractable(const engine::Handle<engine::ui::Button>& button, bool interactable) {
    if (auto* target = button.Get()) {
        target->SetInteractable(interactable);
    }
}

}  // namespace

void MultiPlayerMenu_Controller::Start() {
    // A label takes its colour when it is built, so labels made before this runs get whatever
    // these two fields held until then.
    textColor = {0.34f, 0.34f, 0.34f, 1.0f};
    redTextColor = {0.84f, 0.13f, 0.2f, 1.0f};
}

float MultiPlayerMenu_Controller::W() const {
    return Marrowgate::UI::WorldWidth(background.Get());
}

float MultiPlayerMenu_Controller::H() const {
    return Marrowgate::UI::WorldHeight(background.Get());
}

float MultiPlayerMenu_Controller::RowHeight() const {
    return 0.09f * H();
}

void MultiPlayerMenu_Controller::setMenuPlayFab_Controller(MenuPlayFab_Controller* client) {
    menuPlayFab_Controller = client;
}

// The label holds the localized prefix followed by the name, and PlayerNameFromHeader cuts the
// name out again by the prefix's length, so the two must keep the same format. The plain name is
// stored even when there is no label.
void MultiPlayerMenu_Controller::setHeaderName(const std::string& name) {
    displayName = name;
    engine::ui::Label* label = headerName.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(Marrowgate::UI::Texts(GetRuntime()).GetOverviewString() + name);
    engine::GameObject& text = label->Owner();
    if (const engine::SpriteRenderer* top = header.Get()) {
        text.Transform().SetPosition(top->Owner().Transform().Position());
        const Vector3 scale = text.Transform().LossyScale();
        // The size delta is in the label's own units, so the wanted world size, 0.9 of the
        // header's width and 0.4 of its height, is divided by the label's scale. A zero scale
        // would divide by zero and leaves the size as it was.
        if (auto* rect = text.GetComponent<engine::ui::RectTransform>();
            rect != nullptr && scale.x != 0.0f && scale.y != 0.0f) {
            rect->SetSizeDelta({0.9f * Marrowgate::UI::WorldWidth(top) / scale.x,
                                0.4f * Marrowgate::UI::WorldHeight(top) / scale.y});
        }
    }
}

// Makes the box that BoxOf later finds, so it has to be called before any other child is added to
// the container. The picture is stretched to the full panel width and one row height, each axis on
// its own; a sprite without size keeps the default scale, which avoids a division by zero.
engine::GameObject& MultiPlayerMenu_Controller::MakeBox(engine::GameObject& container,
                                                        const std::string& name,
                                                        const engine::Sprite* picture,
                                                        Vector3 place) {
    engine::GameObject& box = container.CreateChild(name);
    auto& renderer = box.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(picture);
    renderer.SetSortingLayer(sortingLayer);
    renderer.SetSortingOrder(boxOrder);
    const Vector2 size = SpriteSize(picture);
    if (size.x > 0.0f && size.y > 0.0f) {
        box.Transform().SetLocalScale({W() / size.x, RowHeight() / size.y, 1.0f});
    }
    box.Transform().SetLocalPosition(place);
    // The hit box is given the picture's unscaled size; the stretch to the row's size is in the
    // box's transform.
    box.AddComponent<engine::HitBox>(size);
    return box;
}

engine::ui::Label& MultiPlayerMenu_Controller::MakeText(engine::GameObject& container,
                                                        const std::string& name, std::string text,
                                                        Vector2 size, Vector3 place,
                                                        platform::FontStyle style,
                                                        engine::Color color,
                                                        platform::TextAlignment alignment) {
    engine::GameObject& object = container.CreateChild(name);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    object.Transform().SetLocalScale({textScale, textScale, 1.0f});
    // The size comes in world units and is divided by the scale just set: 5 by 0.36 becomes 500 by
    // 36, which draws as 5 by 0.36 again.
    rect.SetSizeDelta({size.x / textScale, size.y / textScale});
    object.Transform().SetLocalPosition(place);
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetText(std::move(text));
    label.SetBestFit(true);
    label.SetBestFitMaxSize(bestFitMaximum);
    label.SetStyle(style);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

// Containers sit at the content's origin and measure in world units, whatever the canvas's
// scale, so the places and sizes below are the world's.
static engine::GameObject& MakeContainer(engine::ui::RectTransform& content, std::string name) {
    engine::GameObject& container = content.Owner().CreateChild(std::move(name));
    auto& rect = container.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta({0.0f, 0.0f});
    // The content's top left corner, the list's origin: the background's left edge under the
    // header, wherever the content's growing height puts its centre.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // Undoes the content's scale: at 0.02 the container gets 50, so one local unit is one world
    // unit again. A zero scale falls back to 1 rather than dividing by zero.
    const Vector3 scale = content.Owner().Transform().LossyScale();
    container.Transform().SetLocalScale(
        {scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f, 1.0f});
    // Comes after the anchors, because the anchored position is measured from them; zero puts the
    // container exactly on that corner.
    rect.SetAnchoredPosition({});
    return container;
}

// Slot k counts down from the top of the list, with the box's centre in the middle of its slot:
// for rows 0.9 tall, slot 0 lies at -0.45 and slot 2 at -2.25. The caller must check that the
// content exists, as it is dereferenced here.
engine::GameObject& MultiPlayerMenu_Controller::MakeButton(const std::string& stem, int k,
                                                           const engine::Sprite* icon,
                                                           std::string text) {
    engine::GameObject& container = MakeContainer(*content, stem);
    const float r = RowHeight();
    const float y = -(static_cast<float>(k) + 0.5f) * r;
    const float xBg = Marrowgate::UI::WorldPosition(background.Get()).x;
    MakeBox(container, stem + "Background", buttonBackground, {xBg, y, 0.0f});
    engine::GameObject& iconObject = container.CreateChild(stem + "Icon");
    auto& picture = iconObject.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(icon);
    picture.SetSortingLayer(sortingLayer);
    picture.SetSortingOrder(iconOrder);
    // The icon is half a row tall and its centre lies one and a half icon widths in, so it leaves
    // one icon width free on its left. The text box, 0.5 W wide and centred at 0.3 W plus two icon
    // widths, begins 0.05 W to the right of the icon.
    const float iconScale = ScaleToHeight(icon, 0.5f * r);
    iconObject.Transform().SetLocalScale({iconScale, iconScale, 1.0f});
    const float iconWidth = SpriteSize(icon).x * iconScale;
    iconObject.Transform().SetLocalPosition({1.5f * iconWidth, y, 0.0f});
    MakeText(container, stem + "Text", std::move(text), {0.5f * W(), 0.4f * r},
             {0.3f * W() + 2.0f * iconWidth, y, 0.0f}, helveticaNeue, textColor,
             platform::TextAlignment::MiddleLeft);
    return container;
}

// Hands the search controller the handles as they are now, so everything it needs must be set on
// this menu first; fields set here afterwards do not reach it.
void MultiPlayerMenu_Controller::setPlayerSearchButton() {
    if (!content) {
        return;
    }
    engine::GameObject& container =
        MakeButton("PlayerSearchButton", 0, playerSearchButtonIcon,
                   Marrowgate::UI::Texts(GetRuntime()).GetSearchPlayerString());
    playerSearchButton = &container;
    playerSearchButtonBackground = container.Child(0);
    // The controller sits on the box, not on the container, which is where
    // updateGamesAfterNewGameCallback looks for it through BoxOf.
    auto& search = container.Child(0)->AddComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.setMultiPlayerMenu_Controller(this);
    search.setHeader(header.Get());
    search.setInputField(inputField.Get());
    // The search panel has no handle of its own here: it is found two levels above the input
    // field, past the canvas. Moving the field in the hierarchy would hand over another object, or
    // null.
    engine::GameObject* field = inputField ? &inputField->Owner() : nullptr;
    engine::GameObject* panelCanvas = field != nullptr ? field->Parent() : nullptr;
    search.setSearchPlayerMenu(panelCanvas != nullptr ? panelCanvas->Parent() : nullptr);
    search.setMultiPlayerMenuBackground(background.Get());
    search.setSearchButton(searchButton.Get());
    search.setBackArrow(backArrow.Get());
    search.setMenuPlayFab_Controller(menuPlayFab_Controller.Get());
    search.setLoadingGrey(loadingGrey.Get());
    search.setLoadingIcon(loadingIcon.Get());
    search.setGamesBackgrond(gamesBackground);
    search.setStartGameIcon(startGameIcon);
    search.setFontForText(helveticaNeueBold);
    search.setNoPlayerFound(noPlayerFound.Get());
    search.setConnectionError_Controller(connectionError_Controller.Get());
    // The client has to know the new controller, as each opening may build another one. Without a
    // client at this moment the link is not made.
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->multiPlayerMenuSearchPlayer_Controller = &search;
    }
}

void MultiPlayerMenu_Controller::setRandomPlayerSearchButton() {
    if (!content) {
        return;
    }
    engine::GameObject& container =
        MakeButton("RandomPlayerSearchButton", 1, randomPlayerSearchButtonIcon,
                   Marrowgate::UI::Texts(GetRuntime()).GetRandomOpponentString());
    randomPlayerSearchButton = &container;
    randomPlayerSearchButtonBackground = container.Child(0);
    auto& random = container.Child(0)->AddComponent<RandomPlayerSearch_Controller>();
    random.multiPlayerMenu_Controller = this;
    random.header = header;
    random.menuPlayFab_Controller = menuPlayFab_Controller;
    random.randomPlayerMenuGrey = randomPlayerMenuGrey;
    random.randomPlayerMenuLoading = randomPlayerMenuLoading;
    random.randomPlayerMenuCancelButton = randomPlayerMenuCancelButton;
    random.randomPlayerMenuCancelText = randomPlayerMenuCancelText;
    random.randomPlayerMenuBackground = randomPlayerMenuBackground;
    random.randomPlayerMenuFoundPlayerText = randomPlayerMenuFoundPlayerText;
    random.randomPlayerMenuFoundPlayerName = randomPlayerMenuFoundPlayerName;
    random.randomPlayerMenuContinueButton = randomPlayerMenuContinueButton;
    random.randomPlayerNoPlayerSearchingText = randomPlayerNoPlayerSearchingText;
    random.loadingIcon = loadingIcon;
    random.loadingGrey = loadingGrey;
    random.connectionError_Controller = connectionError_Controller;
    // Called only once the handles above are in place.
    random.AttachButtons();
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->randomPlayerSearch_Controller = &random;
    }
}

void MultiPlayerMenu_Controller::setFacebookButton() {
    if (!content) {
        return;
    }
    engine::GameObject& container =
        MakeButton("FacebookPlayerSearchButton", 2, facebookPlayerSearchButtonIcon,
                   Marrowgate::UI::Texts(GetRuntime()).GetInviteFriendsString());
    facebookPlayerSearchButton = &container;
    facebookPlayerSearchButtonBackground = container.Child(0);
    auto& invite = container.Child(0)->AddComponent<Facebook_Controller>();
    invite.SetMultiPlayerMenu_Controller(this);
    invite.SetHeader(header.Get());
}

// Takes slot 3 by the rule of MakeButton, -(3 + 0.5) rows, right under the three buttons. Its box
// is the starting point for the first game row, so it must be made before the lists are filled;
// boxesAboveRows counts it too.
void MultiPlayerMenu_Controller::setMatchesTitle() {
    if (!content) {
        return;
    }
    engine::GameObject& container = MakeContainer(*content, "MatchesTitle");
    const float r = RowHeight();
    const Vector3 place{Marrowgate::UI::WorldPosition(background.Get()).x, -3.5f * r, 0.0f};
    engine::GameObject& box = MakeBox(container, "MatchesTitleBackground", gamesBackground, place);
    MakeText(container, "MatchesTitleText", Marrowgate::UI::Texts(GetRuntime()).GetMatchesString(),
             {W(), 0.4f * r}, place, helveticaNeueBold, redTextColor,
             platform::TextAlignment::MiddleCenter);
    box.AddComponent<MatchesTitle_Controller>().setHeader(header.Get());
    matchesTitle = &container;
}

std::string MultiPlayerMenu_Controller::PlayerNameFromHeader() const {
    const engine::ui::Label* label = headerName.Get();
    if (label == nullptr) {
        return {};
    }
    // If the prefix were 10 characters long, a label of 13 would give the last 3 as the name. A
    // text shorter than the prefix gives an empty name, since substr would throw when started past
    // the end.
    const std::size_t prefix = Marrowgate::UI::Texts(GetRuntime()).GetOverviewString().size();
    return label->Text().size() >= prefix ? label->Text().substr(prefix) : std::string();
}

// Builds one row around its container's origin and returns the container, or null when the
// identifier cannot be decoded; the caller then places it and adds it to gameRows. The identifier
// arrives as JSON text, as FillList serializes it, so it is parsed first; text that does not parse
// is passed on as a JSON null.
engine::GameObject* MultiPlayerMenu_Controller::createNewRow(
    const std::string& opponentDisplayName, const std::string& playerTotalScore,
    const std::string& opponentTotalScore, const engine::Sprite* arrow, const engine::Sprite* icon,
    const platform::Json& game, const std::string& opponentPlayFabId) {
    const auto enemyId =
        gamelist::DecodedText(platform::ParseJson(opponentPlayFabId).value_or(nullptr), 2);
    if (!content || !enemyId) {
        GetRuntime().Log().Warning(
            "Older overview: a row without an opponent's identifier is left out");
        return nullptr;
    }
    engine::GameObject& container = MakeContainer(*content, "Game");
    // Only a provisional place: FillList moves the container, and since the box sits at its local
    // origin, the container's position is the centre of the row.
    container.Transform().SetPosition({});
    const float r = RowHeight();
    const float w = W();
    engine::GameObject& box = MakeBox(container, "GameBackground", gamesBackground, {});
    // A refresh can rebuild the rows while enableButtons has input blocked; without this the new
    // rows would take taps in spite of the block.
    SetHitBoxEnabled(&box, clickable);

    engine::GameObject& arrowObject = container.CreateChild("GameArrow");
    auto& arrowPicture = arrowObject.AddComponent<engine::SpriteRenderer>();
    arrowPicture.SetSprite(arrow);
    arrowPicture.SetSortingLayer(sortingLayer);
    arrowPicture.SetSortingOrder(iconOrder);
    const float arrowScale = ScaleToHeight(arrow, r);
    arrowObject.Transform().SetLocalScale({arrowScale, arrowScale, 1.0f});
    const float arrowWidth = SpriteSize(arrow).x * arrowScale;
    arrowObject.Transform().SetLocalPosition({w / 2.0f - arrowWidth / 2.0f, 0.0f, 0.0f});

    // Shares the row from right to left: arrow, score, name. With w 10 and an arrow 1 wide, a is
    // 2.4 and scoreX 2.8, so the arrow covers 4 to 5 and the score 1.6 to 4. The name is 5.6 wide
    // around -1.2, covering -4 to 1.6, and leaves one arrow width free at the left edge.
    const float a = 0.3f * (w - 2.0f * arrowWidth);
    const float scoreX = w / 2.0f - arrowWidth - a / 2.0f;
    MakeText(container, "GameTotalScore", playerTotalScore + " : " + opponentTotalScore,
             {a, 0.65f * r}, {scoreX, -0.175f * r, 0.0f}, helveticaNeueBold, textColor,
             platform::TextAlignment::MiddleCenter);
    MakeText(container, "GamePointsLabel", "POINTS", {0.75f * a, 0.2625f * r},
             {scoreX, 0.2375f * r, 0.0f}, helveticaNeueBold, textColor,
             platform::TextAlignment::MiddleCenter);
    const float n = 0.7f * (w - 2.0f * arrowWidth);
    MakeText(container, "GameName", opponentDisplayName, {n, 0.35f * r},
             {scoreX - a / 2.0f - n / 2.0f, 0.0f, 0.0f}, helveticaNeueBold, textColor,
             platform::TextAlignment::UpperLeft);
    if (icon != nullptr) {
        engine::GameObject& iconObject = container.CreateChild("waitingIconObject");
        auto& picture = iconObject.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(icon);
        picture.SetSortingLayer(sortingLayer);
        picture.SetSortingOrder(iconOrder);
        // Told apart by sprite pointer, so the result icons must be the very sprites stored in
        // wonIcon and lostIcon; these are drawn at three quarters of the row, others at half.
        const bool result = icon == wonIcon || icon == lostIcon;
        const float iconScale = ScaleToHeight(icon, (result ? 0.75f : 0.5f) * r);
        iconObject.Transform().SetLocalScale({iconScale, iconScale, 1.0f});
        const float iconWidth = SpriteSize(icon).x * iconScale;
        // The icon's right edge touches the score's left edge, so it lies over the right end of
        // the name's area.
        iconObject.Transform().SetLocalPosition({scoreX - a / 2.0f - iconWidth / 2.0f, 0.0f, 0.0f});
    }

    // The row carries its own game and names, so that a tap needs nothing from the list it was
    // built from.
    auto& row = box.AddComponent<MultiPlayerOpenGame_Controller>();
    row.opponentDisplayName = opponentDisplayName;
    row.playerDisplayName = PlayerNameFromHeader();
    row.header = header;
    row.game = game;
    if (auto* client = menuPlayFab_Controller.Get()) {
        row.playerPlayFabId = client->playerPlayFabId;
    }
    row.enemyPlayFabId = *enemyId;
    return &container;
}

// Stacks rows downward from the last one present. Open games start under the title whatever
// gameRows holds, so they must be filled first and into an empty list, or they would cover
// existing rows. The other two lists continue below the last row, or below the title when there is
// none yet.
void MultiPlayerMenu_Controller::FillList(const platform::Json& rows, List list) {
    if (!rows.is_array()) {
        return;
    }
    engine::GameObject* last =
        list == List::Open || gameRows.empty() ? BoxOf(matchesTitle) : BoxOf(gameRows.back());
    // World coordinates, the centre of the box above. With the title at 1.0 and rows 0.9 tall, the
    // rows land at 0.1, -0.8 and -1.7.
    float y = last != nullptr ? last->Transform().Position().y : 0.0f;
    const float xBg = Marrowgate::UI::WorldPosition(background.Get()).x;
    for (const platform::Json& row : rows) {
        const auto name =
            row.is_object()
                ? gamelist::DecodedText(row.value("opponentDisplayName", platform::Json()), 2)
                : std::nullopt;
        const platform::Json mine =
            row.is_object() ? row.value("playerTotalScore", platform::Json()) : platform::Json();
        const platform::Json theirs =
            row.is_object() ? row.value("opponentTotalScore", platform::Json()) : platform::Json();
        // Members are read only from objects, and a row of another kind has no name and is dropped
        // by the first test. A missing score was read as null, which is no integer. The
        // identifier's presence is checked here because it is indexed directly below.
        if (!name || !mine.is_number_integer() || !theirs.is_number_integer() ||
            !row.contains("opponentPlayFabId")) {
            GetRuntime().Log().Warning("Older overview: a row with mistyped members is left out");
            continue;
        }
        const engine::Sprite* arrow = openArrow;
        const engine::Sprite* icon = nullptr;
        if (list == List::Waiting) {
            arrow = waitingArrow;
            icon = waitingIcon;
        } else if (list == List::Finished) {
            // Only a JSON true counts as won; a missing member or any other value shows the game
            // as lost.
            const bool won = platform::ToJsonText(row.value("won", platform::Json())) == "true";
            arrow = won ? wonArrow : lostArrow;
            icon = won ? wonIcon : lostIcon;
        }
        engine::GameObject* container = createNewRow(
            *name, platform::ToJsonText(mine), platform::ToJsonText(theirs), arrow, icon,
            row.value("game", platform::Json()), platform::ToJsonText(row["opponentPlayFabId"]));
        if (container == nullptr) {
            continue;
        }
        gameRows.emplace_back(container);
        // Moved only after a row was really made, so a row left out leaves no gap.
        y -= WorldHeightOf(*container->Child(0));
        container->Transform().SetPosition({xBg, y, 0.0f});
    }
}

void MultiPlayerMenu_Controller::setOpenGames(const platform::Json& openGames) {
    FillList(openGames, List::Open);
}

void MultiPlayerMenu_Controller::setWaitingGames(const platform::Json& waitingGames) {
    FillList(waitingGames, List::Waiting);
}

void MultiPlayerMenu_Controller::setFinishedGames(const platform::Json& finishedGames) {
    FillList(finishedGames, List::Finished);
}

// Must follow the filling of the lists, as it counts gameRows. With 3 rows of 0.9 and 0.01 world
// units per canvas unit, (3 + 4) * 0.9 / 0.01 + 75 gives a height of 705. The zero leaves the
// width to the anchors.
void MultiPlayerMenu_Controller::setContentHeight() {
    if (auto* rect = content.Get()) {
        const float r = RowHeight();
        rect->SetSizeDelta({0.0f, r * static_cast<float>(gameRows.size() + boxesAboveRows) /
                                          Marrowgate::UI::worldPerCanvasUnit +
                                      contentMargin});
    }
}

// The argument works in reverse: true switches the hit boxes and the scrolling off, false switches
// them on again. The state is kept in clickable for rows built later.
void MultiPlayerMenu_Controller::enableButtons(bool val) {
    clickable = !val;
    for (const Object* container :
         {&playerSearchButton, &randomPlayerSearchButton, &facebookPlayerSearchButton}) {
        SetHitBoxEnabled(BoxOf(*container), !val);
    }
    SetHitBoxEnabled(closeButton.Get(), !val);
    for (const Object& row : gameRows) {
        SetHitBoxEnabled(BoxOf(row), !val);
    }
    // The scroll view is found two levels above the content, past its viewport.
    engine::GameObject* viewport = content ? content->Owner().Parent() : nullptr;
    engine::GameObject* view = viewport != nullptr ? viewport->Parent() : nullptr;
    if (auto* scroll = view != nullptr ? view->GetComponent<engine::ui::ScrollRect>() : nullptr) {
        scroll->SetEnabled(!val);
    }
}

engine::Routine MultiPlayerMenu_Controller::showMultiPlayerMenu() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogScreenView(runtime, "Multiplayer Menu");
    SetPanelDrawn(true);
    // Waits in game time, with the panel already drawn, before the glide begins.
    co_await engine::WaitGameSeconds(1.0);
    const double startedAt = runtime.Time().GameTime();
    while (true) {
        engine::GameObject* panel = multiPlayerMenu.Get();
        if (panel == nullptr) {
            co_return;
        }
        const Vector3 now = Marrowgate::UI::GlideStep(panel->Transform().Position(), {},
                                                      runtime.Time().DeltaTime(), animationSpeed);
        panel->Transform().SetPosition(now);
        const bool near = std::fabs(now.x) < 0.001f && std::fabs(now.y) < 0.001f;
        // The glide ends only when more than 0.15 seconds have passed and the panel is within
        // 0.001 of the origin; it is then set there exactly, so no remainder of the easing stays.
        if (runtime.Time().GameTime() - startedAt > 0.15 && near) {
            panel->Transform().SetPosition({});
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // Set before the routine starts, and only once the panel has arrived, so refreshing begins
    // with a panel at rest.
    updateable = true;
    StartRoutine(updateGames());
}

// Makes a single request, not a loop: the chain goes on only when the answer reaches
// getDisplaynamesForOverviewCallback, which starts this routine again. The flag is tested after
// the wait, so a close during the wait ends the chain.
engine::Routine MultiPlayerMenu_Controller::updateGames() {
    co_await engine::WaitGameSeconds(refreshSeconds);
    if (updateable) {
        if (auto* client = menuPlayFab_Controller.Get()) {
            client->updateGames(false, false);
        }
    }
}

void MultiPlayerMenu_Controller::updateGamesCallback(bool change) {
    static_cast<void>(change);
    auto* client = menuPlayFab_Controller.Get();
    if (client == nullptr) {
        return;
    }
    const platform::Json& waiting = client->GetWaitingGames();
    const platform::Json& open = client->GetOpenGames();
    const platform::Json& finished = client->GetFinishedGames();
    // The order here is open, waiting, finished, while the callback below takes waiting, open,
    // finished. All are the same JSON type, so the compiler would not notice a swap.
    client->GetDisplayNamesForOverview(open, waiting, finished, false);
}

// Replaces all rows with the new lists, then arms the next refresh. The lists are taken by value
// so that the routine's own frame holds them, whatever becomes of the caller's.
engine::Routine MultiPlayerMenu_Controller::getDisplaynamesForOverviewCallback(
    platform::Json waitingGames, platform::Json openGames, platform::Json finishedGames) {
    for (const Object& row : gameRows) {
        if (engine::GameObject* object = row.Get()) {
            object->Destroy();
        }
    }
    // Cleared before filling, as the fill functions stack below the last entry and the content
    // height counts the entries.
    gameRows.clear();
    setOpenGames(openGames);
    setWaitingGames(waitingGames);
    setFinishedGames(finishedGames);
    setContentHeight();
    // updateGames waits the same time again before it asks, so the next request comes two
    // refreshSeconds after this rebuild.
    co_await engine::WaitGameSeconds(refreshSeconds);
    StartRoutine(updateGames());
}

void MultiPlayerMenu_Controller::updateGameAfterNewGameStarted(bool playerSearch,
                                                               bool randomSearch) {
    // Set again so that a pending updateGames passes its test; the request itself goes out at
    // once, without the wait.
    updateable = true;
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->updateGames(playerSearch, randomSearch);
    }
}

void MultiPlayerMenu_Controller::updateGamesAfterNewGameCallback(bool playerSearch,
                                                                 bool randomSearch) {
    static_cast<void>(randomSearch);
    // The player search takes precedence when both flags are set; any call without it goes to the
    // random search, whatever randomSearch says.
    if (playerSearch) {
        engine::GameObject* box = BoxOf(playerSearchButton);
        if (auto* search = box != nullptr
                               ? box->GetComponent<MultiPlayerMenuSearchPlayer_Controller>()
                               : nullptr) {
            // This callback is a routine and does nothing useful unless started, while the random
            // search's one below is a plain call.
            StartRoutine(search->updateGameAfterNewGameStartedCallback());
        }
        return;
    }
    engine::GameObject* box = BoxOf(randomPlayerSearchButton);
    if (auto* random =
            box != nullptr ? box->GetComponent<RandomPlayerSearch_Controller>() : nullptr) {
        random->updateGameAfterNewGameStartedCallback();
    }
}

// Takes the buttons and the title as well as the rows, so after it the setters have to build them
// again before a list can be filled.
void MultiPlayerMenu_Controller::DestroyList() {
    for (const Object* container : {&playerSearchButton, &randomPlayerSearchButton,
                                    &facebookPlayerSearchButton, &matchesTitle}) {
        if (engine::GameObject* object = container->Get()) {
            object->Destroy();
        }
    }
    for (const Object& row : gameRows) {
        if (engine::GameObject* object = row.Get()) {
            object->Destroy();
        }
    }
    gameRows.clear();
}

engine::Routine MultiPlayerMenu_Controller::close() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogScreenView(runtime, "Main Menu");
    // Cleared first, so that a refresh whose wait ends during the slide no longer asks the client.
    updateable = false;
    for (const Object* object : {&loadingGrey, &loadingIcon}) {
        if (auto* picture = *object ? (*object)->GetComponent<engine::SpriteRenderer>() : nullptr) {
            picture->SetEnabled(false);
        }
    }
    const float h = H();
    const Vector3 target{0.0f, -h, 0.0f};
    const double startedAt = runtime.Time().GameTime();
    while (true) {
        engine::GameObject* panel = multiPlayerMenu.Get();
        if (panel == nullptr) {
            co_return;
        }
        const Vector3 now = Marrowgate::UI::GlideStep(panel->Transform().Position(), target,
                                                      runtime.Time().DeltaTime(), animationSpeed);
        panel->Transform().SetPosition(now);
        // The same arrival test as on opening, but with a tolerance relative to the height: for h
        // 10, y must lie between -10.01 and -9.99, and more than 0.25 seconds must have passed.
        const bool near = std::fabs(now.x) < 0.001f && now.y > -1.001f * h && now.y < -0.999f * h;
        if (runtime.Time().GameTime() - startedAt > 0.25 && near) {
            panel->Transform().SetPosition(target);
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The drawing stops and the list goes only after the slide, so the panel leaves the screen
    // with its content still on it.
    SetPanelDrawn(false);
    DestroyList();
    // The buttons underneath become usable only now, so they cannot be pressed while the panel
    // still covers them.
    for (const auto* button :
         {&singlePlayerButton, &multiPlayerButton, &optionMenuButton, &brontixLogo}) {
        SetInteractable(*button, true);
    }
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->resetGames();
    }
}

// Pictures are switched one by one, while texts and the scroll content go through the canvas above
// them; the objects stay active, so their routines and handles are not touched.
void MultiPlayerMenu_Controller::SetPanelDrawn(bool drawn) {
    SetPictureEnabled(background ? &background->Owner() : nullptr, drawn);
    SetPictureEnabled(header ? &header->Owner() : nullptr, drawn);
    SetPictureEnabled(closeButton.Get(), drawn);
    SetCanvasAboveEnabled(headerCanvas.Get(), drawn);
    SetCanvasAboveEnabled(content ? &content->Owner() : nullptr, drawn);
}

void MultiPlayerMenu_Controller::showConnectionError() {
    Marrowgate::UI::Raise(GetRuntime(),
                          Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
    // True blocks the input here: the buttons, the rows and the scrolling stay off until
    // enableButtons(false) is called.
    enableButtons(true);
}
