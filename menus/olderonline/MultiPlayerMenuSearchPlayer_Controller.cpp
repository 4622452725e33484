/*
 * Drives the player search panel that slides over the multiplayer overview. A tap opens it, a name
 * goes to the client from the search button or the phone keyboard, and the answer builds a result
 * row or turns on the no-player mark. Tapping the row's icon asks for a new game; if one already
 * exists, two further client answers lead straight into the "Game" scene. While a request runs,
 * the loading veil is lifted over the panel and inputs are switched off. The name in the result
 * label feeds the later steps, so the row must outlive them.
 */
#include "menus/olderonline/MultiPlayerMenuSearchPlayer_Controller.h"

#include <algorithm>

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "menus/common/MenuServices.h"
#include "menus/older/PanelGlide.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "platform/DeviceServices.h"

namespace {

using engine::Vector3;

constexpr double slideMinimumSeconds = 0.3;
constexpr double closeSlideSeconds = 0.15;
constexpr const char* panelLayer = "SearchPlayerMenu";

void PlayClick(engine::Runtime& runtime) {
    Marrowgate::UI::Raise(runtime, Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                       Marrowgate::Enums::SfxType::ButtonClick));
}

void SetHitBoxEnabled(engine::GameObject* object, bool enabled) {
    if (auto* hitBox = object != nullptr ? object->GetComponent<engine::HitBox>() : nullptr) {
        hitBox->SetEnabled(enabled);
    }
}

void SetLayer(engine::GameObject* object, const char* layer, int order) {
    if (auto* picture =
            object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetSortingLayer(layer);
        picture->SetSortingOrder(order);
    }
}

// The band is a thousandth of the target to either side: for 5 it is 4.995 to 5.005. For a target
// of 0 or below no value passes, so a place to slide to needs a positive x and y.
bool Arrived(float value, float target) {
    return 0.999f * target < value && value < 1.001f * target;
}

bool OnPhone(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    return device != nullptr && (device->Platform() == platform::PlatformKind::Android ||
                                 device->Platform() == platform::PlatformKind::IPhone);
}

float SpriteHeight(const engine::Sprite* sprite) {
    return sprite == nullptr ? 0.0f : sprite->WorldSize().y;
}

float SpriteWidth(const engine::Sprite* sprite) {
    return sprite == nullptr ? 0.0f : sprite->WorldSize().x;
}

}  // namespace

void MultiPlayerMenuSearchPlayer_Controller::setMenuPlayFab_Controller(
    MenuPlayFab_Controller* value) {
    menuPlayFab_Controller = value;
}

void MultiPlayerMenuSearchPlayer_Controller::setMultiPlayerMenu_Controller(
    MultiPlayerMenu_Controller* value) {
    multiPlayerMenu_Controller = value;
}

void MultiPlayerMenuSearchPlayer_Controller::setBackArrow(engine::GameObject* value) {
    backArrow = value;
    if (value == nullptr) {
        return;
    }
    // An existing component is reused, so setting the same arrow again does not add a second tap
    // handler. The handler is given this search panel, whatever its setter is called.
    auto* arrow = value->GetComponent<MultiPlayerMenuSearchPlayerBackButton_Controller>();
    if (arrow == nullptr) {
        arrow = &value->AddComponent<MultiPlayerMenuSearchPlayerBackButton_Controller>();
    }
    arrow->setMultiPlayerMenu_Controller(this);
}

void MultiPlayerMenuSearchPlayer_Controller::setSearchButton(engine::GameObject* value) {
    searchButton = value;
    if (value == nullptr) {
        return;
    }
    auto* button = value->GetComponent<MultiPlayerMenuSearchPlayerButton_Controller>();
    if (button == nullptr) {
        button = &value->AddComponent<MultiPlayerMenuSearchPlayerButton_Controller>();
    }
    button->setMultiPlayerMenuSearchPlayer_Controller(this);
}

void MultiPlayerMenuSearchPlayer_Controller::OnTap() {
    PlayClick(GetRuntime());
    show(true);
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->updateable = false;
    }
}

void MultiPlayerMenuSearchPlayer_Controller::Update() {
    OverviewBox::Update();
    engine::ui::InputField* field = inputField.Get();
    if (field != nullptr && field->Text().empty()) {
        if (engine::GameObject* placeholder = field->Owner().FindChild("Placeholder")) {
            if (auto* label = placeholder->GetComponent<engine::ui::Label>()) {
                label->SetEnabled(true);
            }
        }
    }
}

void MultiPlayerMenuSearchPlayer_Controller::show(bool val) {
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->enableButtons(val);
    }
    if (engine::ui::InputField* field = inputField.Get()) {
        field->ActivateInputField();
        // The listener is added on the first opening only; adding it on each one would make a
        // single end of editing start several searches.
        if (!endEditAttached_) {
            endEditAttached_ = true;
            field->OnEndEdit().AddListener(
                [self = engine::Handle<MultiPlayerMenuSearchPlayer_Controller>(this)](
                    const std::string&) {
                    if (auto* search = self.Get()) {
                        search->searchForPlayer(true);
                    }
                });
        }
    }
    if (val) {
        SetPanelDrawn(true);
    }
    StartRoutine(doShowAnimation());
}

// Switches the panel's canvases and pictures together, except that the no-player mark keeps its
// own state. Hiding stores whether the mark was on and drawing restores it: after a failed search
// the mark is on again at the next opening. A second hide in a row would read the mark as already
// off and lose that.
void MultiPlayerMenuSearchPlayer_Controller::SetPanelDrawn(bool drawn) {
    engine::GameObject* panel = searchPlayerMenu.Get();
    if (panel == nullptr) {
        return;
    }
    engine::GameObject* notFound = noPlayerFound.Get();
    auto* notFoundPicture =
        notFound != nullptr ? notFound->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!drawn && notFoundPicture != nullptr) {
        noPlayerFoundShown_ = notFoundPicture->Enabled();
    }
    for (auto* canvas : panel->GetComponentsInChildren<engine::ui::Canvas>(true)) {
        canvas->SetEnabled(drawn);
    }
    for (auto* picture : panel->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        picture->SetEnabled(drawn && (picture != notFoundPicture || noPlayerFoundShown_));
    }
}

// Glides the panel to the target and ends it there exactly, with z 0. The minimum time and both
// coordinates have to be met, so a glide that starts near its target does not end at once. If the
// panel disappears this routine just ends, and the routine awaiting it carries on.
engine::Routine MultiPlayerMenuSearchPlayer_Controller::Slide(Vector3 target) {
    engine::Runtime& runtime = GetRuntime();
    const double startedAt = runtime.Time().GameTime();
    while (true) {
        engine::GameObject* panel = searchPlayerMenu.Get();
        if (panel == nullptr) {
            co_return;
        }
        const Vector3 now = Marrowgate::UI::GlideStep(panel->Transform().Position(), target,
                                                      runtime.Time().DeltaTime(), animationSpeed);
        panel->Transform().SetPosition(now);
        if (runtime.Time().GameTime() - startedAt > slideMinimumSeconds &&
            Arrived(now.x, target.x) && Arrived(now.y, target.y)) {
            panel->Transform().SetPosition({target.x, target.y, 0.0f});
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine MultiPlayerMenuSearchPlayer_Controller::doShowAnimation() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogScreenView(runtime, "SearchPlayer Menu");
    co_await Slide(Marrowgate::UI::WorldPosition(multiPlayerMenuBackground.Get()));
    // The inputs are switched on, and the keyboard opened, one frame after the slide has ended.
    // This is what turns the field on again after updateGameAfterNewGameStartedCallback has left
    // it off.
    co_await engine::NextFrame();
    if (multiPlayerSearchPlayerBackButton) {
        SetHitBoxEnabled(multiPlayerSearchPlayerBackButton.Get(), true);
    }
    SetHitBoxEnabled(searchButton.Get(), true);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(true);
    }
    runtime.Get<engine::ui::UiDevices>().Keyboard().Open(
        {inputString, platform::KeyboardType::Default, "placeholder", false});
}

// Moves the loading icon and the grey between two sorting layers without turning either on or off.
// Over the panel they take orders 7 and 6, past the 4 of the result row; in both layers the icon
// is one order above the grey.
void MultiPlayerMenuSearchPlayer_Controller::ShowLoadingOverPanel(bool over) {
    SetLayer(loadingIcon.Get(), over ? panelLayer : "MultiPlayerMenu", over ? 7 : 1);
    SetLayer(loadingGrey.Get(), over ? panelLayer : "MultiPlayerMenu", over ? 6 : 0);
}

void MultiPlayerMenuSearchPlayer_Controller::SetSearchInputOn(bool on) {
    SetHitBoxEnabled(searchButton.Get(), on);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(on);
    }
}

// The text hangs under the input field's canvas and not under the bar, so it needs its own
// Destroy; the start icon is a child of the bar. Resetting the handles makes ResultText return an
// empty string from here on.
void MultiPlayerMenuSearchPlayer_Controller::DestroyResult() {
    if (engine::GameObject* bar = searchResultsBar.Get()) {
        bar->Destroy();
    }
    if (engine::ui::Label* text = searchResultsText.Get()) {
        text->Owner().Destroy();
    }
    searchResultsBar.Reset();
    searchResultsText.Reset();
    searchResultsStartGameIcon.Reset();
}

// startNewGame, startNewGameCallback and getGameInfoForGoingDirectInGameCallback take the
// opponent's name from here, so DestroyResult must not run between them.
std::string MultiPlayerMenuSearchPlayer_Controller::ResultText() const {
    const engine::ui::Label* text = searchResultsText.Get();
    return text != nullptr ? text->Text() : std::string();
}

void MultiPlayerMenuSearchPlayer_Controller::searchForPlayer(bool fromKeyboard) {
    engine::Runtime& runtime = GetRuntime();
    engine::ui::InputField* field = inputField.Get();
    // The end of editing counts as a search just on a phone and when it was not canceled. A press
    // on the search button passes false and skips both tests.
    if (fromKeyboard && (!OnPhone(runtime) || (field != nullptr && field->WasCanceled()))) {
        return;
    }
    // The old row goes before the name is checked, so an empty name also clears it, and
    // showPlayerFound can build its row without looking for an earlier one.
    DestroyResult();
    std::string name;
    if (field != nullptr) {
        engine::GameObject* shown = field->Owner().FindChild("Text");
        auto* label = shown != nullptr ? shown->GetComponent<engine::ui::Label>() : nullptr;
        name = label != nullptr ? label->Text() : field->Text();
    }
    if (name.empty()) {
        showNoPlayerFound();
        return;
    }
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->checkIfSearchedPlayerExists(name);
    }
    // From here the search inputs are locked; showNoPlayerFound and showPlayerFound both undo
    // this.
    ShowLoadingOverPanel(true);
    SetSearchInputOn(false);
    if (auto* picture =
            noPlayerFound ? noPlayerFound->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetEnabled(false);
    }
}

void MultiPlayerMenuSearchPlayer_Controller::showNoPlayerFound() {
    ShowLoadingOverPanel(false);
    SetSearchInputOn(true);
    if (auto* picture =
            noPlayerFound ? noPlayerFound->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetEnabled(true);
    }
}

void MultiPlayerMenuSearchPlayer_Controller::showPlayerFound(const std::string& name) {
    ShowLoadingOverPanel(false);
    SetSearchInputOn(true);
    engine::GameObject* panel = searchPlayerMenu.Get();
    engine::ui::InputField* field = inputField.Get();
    const engine::SpriteRenderer* top = header.Get();
    if (panel == nullptr || field == nullptr || top == nullptr) {
        return;
    }
    engine::GameObject* holder = panel->ChildCount() > 4 ? panel->Child(4) : panel;
    engine::GameObject& bar = holder->CreateChild("SearchResultBar");
    searchResultsBar = &bar;

    engine::GameObject* canvas = field->Owner().Parent();
    const Vector3 canvasScale =
        canvas != nullptr ? canvas->Transform().LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
    const auto* fieldRect = field->Owner().GetComponent<engine::ui::RectTransform>();
    // b is the field's height in world units and sets the height of the row: a field 100 high
    // under a canvas scaled by 0.01 gives 1. Without a RectTransform it is 0 and the row
    // collapses.
    const float b = (fieldRect != nullptr ? fieldRect->Size().y : 0.0f) * canvasScale.y;
    const Vector3 fieldPlace = field->Owner().Transform().Position();
    const float barWidth = Marrowgate::UI::WorldWidth(multiPlayerMenuBackground.Get());

    engine::GameObject& barBackground = bar.CreateChild("SearchResultsBarBackground");
    auto& barPicture = barBackground.AddComponent<engine::SpriteRenderer>();
    barPicture.SetSprite(gamesBackground);
    barPicture.SetSortingLayer(panelLayer);
    barPicture.SetSortingOrder(4);
    const float spriteHeight = SpriteHeight(gamesBackground);
    barBackground.Transform().SetLocalScale({top->Owner().Transform().LocalScale().x,
                                             spriteHeight > 0.0f ? b / spriteHeight : 0.0f, 1.0f});
    const float barY = fieldPlace.y - b;
    barBackground.Transform().SetPosition({top->Owner().Transform().Position().x, barY, 0.0f});

    engine::GameObject& icon = bar.CreateChild("SearchResultsStartGameIcon");
    auto& iconPicture = icon.AddComponent<engine::SpriteRenderer>();
    iconPicture.SetSprite(startGameIcon);
    iconPicture.SetSortingLayer(panelLayer);
    iconPicture.SetSortingOrder(4);
    const float iconHeight = SpriteHeight(startGameIcon);
    const float iconScale = iconHeight > 0.0f ? b / iconHeight : 0.0f;
    // One scale for both axes keeps the icon's proportions. Its right edge meets barWidth: for a
    // width of 10 and an icon 1 wide the centre is at 9.5. This counts x from a left edge at 0.
    icon.Transform().SetLocalScale({iconScale, iconScale, 1.0f});
    const float iconWidth = SpriteWidth(startGameIcon) * iconScale;
    icon.Transform().SetPosition({barWidth - iconWidth / 2.0f, barY, 0.0f});
    icon.AddComponent<engine::HitBox>(
        engine::Vector2{SpriteWidth(startGameIcon), SpriteHeight(startGameIcon)});
    icon.AddComponent<SearchResultsStartGameIcon_Controller>()
        .setMultiPlayerMenuSearchPlayer_Controller(this);
    searchResultsStartGameIcon = &icon;

    // The sizes below divide by the canvas scale, so a missing canvas or a zero scale leaves the
    // row without text, and ResultText then returns an empty string.
    if (canvas == nullptr || canvasScale.x == 0.0f || canvasScale.y == 0.0f) {
        return;
    }
    engine::GameObject& textObject = canvas->CreateChild("SearchResultsText");
    auto& rect = textObject.AddComponent<engine::ui::RectTransform>();
    textObject.Transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    engine::GameObject* title = canvas->FindChild("SearchPlayerMenuTitle");
    const auto* titleRect =
        title != nullptr ? title->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The factor 2 offsets the text's own scale of 0.5, and the last term leaves a gap at the
    // left. With barWidth 10, iconWidth 1, b 1 and a canvas scale of 0.01 this is 1800 - 60 =
    // 1740. In the world that is 8.7 wide, centred at 4.65, so the text runs from 0.3 to 9, where
    // the icon begins.
    const float width = (barWidth - iconWidth) / canvasScale.x * 2.0f - 0.6f * b / canvasScale.y;
    rect.SetSizeDelta({width, titleRect != nullptr ? titleRect->Size().y : 0.0f});
    auto& label = textObject.AddComponent<engine::ui::Label>();
    label.SetText(name);
    label.SetBestFit(true);
    label.SetBestFitMaxSize(300);
    label.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    label.SetStyle(fontForText);
    const float worldWidth = width * 0.5f * canvasScale.x;
    textObject.Transform().SetPosition(
        {barWidth - iconWidth - worldWidth / 2.0f, barY, fieldPlace.z});
    searchResultsText = &label;
}

// Besides the search inputs this also locks the back arrow and the row's own icon, so the panel
// cannot be closed by the arrow or a second game requested while the client works.
// updateGameAfterNewGameStartedCallback restores the arrow and the search button.
void MultiPlayerMenuSearchPlayer_Controller::startNewGame() {
    ShowLoadingOverPanel(true);
    SetHitBoxEnabled(backArrow.Get(), false);
    SetHitBoxEnabled(searchButton.Get(), false);
    SetHitBoxEnabled(searchResultsStartGameIcon.Get(), false);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(false);
    }
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->startNewGame(ResultText());
    }
    PlayClick(GetRuntime());
}

// A new game is passed on to the overview. For a game that already exists the shown name is first
// turned into the opponent's id, then the id into the game's data, and the last answer loads the
// scene.
void MultiPlayerMenuSearchPlayer_Controller::startNewGameCallback(bool alreadyAGame) {
    if (!alreadyAGame) {
        if (auto* overview = multiPlayerMenu_Controller.Get()) {
            overview->updateGameAfterNewGameStarted(true, false);
        }
        return;
    }
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->getOpponentNameForGoingDirectInGame(ResultText());
    }
}

void MultiPlayerMenuSearchPlayer_Controller::getOpponentNameForGoingDirectInGameCallback(
    const std::string& opponentPlayFabId) {
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->getGameInfoForGoingDirectInGame(opponentPlayFabId);
    }
}

void MultiPlayerMenuSearchPlayer_Controller::getGameInfoForGoingDirectInGameCallback(
    const platform::Json& game, const std::string& opponentPlayFabId) {
    engine::Runtime& runtime = GetRuntime();
    // The carrier has to be filled before the scene is loaded. Without a carrier the scene is
    // loaded all the same, and without a client the player's name and id are left unset.
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Player search")) {
        auto* client = menuPlayFab_Controller.Get();
        carrier->playerName = client != nullptr ? client->playerDisplayName : std::nullopt;
        carrier->enemyName = ResultText();
        carrier->game = game;
        carrier->singlePlayer = false;
        carrier->playerPlayFabId = client != nullptr ? client->playerPlayFabId : std::nullopt;
        carrier->enemyPlayFabId = opponentPlayFabId;
    }
    Marrowgate::UI::LoadScene(runtime, "Game");
}

engine::Routine MultiPlayerMenuSearchPlayer_Controller::updateGameAfterNewGameStartedCallback() {
    engine::Runtime& runtime = GetRuntime();
    const engine::SpriteRenderer* overviewBackground = multiPlayerMenuBackground.Get();
    // For a background 10 wide the target x is 15, so a panel as wide as the background has its
    // left edge at 10, level with the right edge of a background that starts at 0.
    const Vector3 target{1.5f * Marrowgate::UI::WorldWidth(overviewBackground),
                         Marrowgate::UI::WorldPosition(overviewBackground).y, 0.0f};
    engine::GameObject* panel = searchPlayerMenu.Get();
    const Vector3 start = panel != nullptr ? panel->Transform().Position() : Vector3{};
    // This slide ends by time and not by arrival as Slide does. The loop lasts 0.225 s for a move
    // of 0.15 s; the clamped share rests at 1 for the remainder, so with frames shorter than 0.075
    // s at least one of them sets the end place.
    for (double counter = 0.0; counter < 1.5 * closeSlideSeconds;
         counter += runtime.Time().DeltaTime()) {
        if (engine::GameObject* moving = searchPlayerMenu.Get()) {
            const auto t = static_cast<float>(std::clamp(counter / closeSlideSeconds, 0.0, 1.0));
            moving->Transform().SetPosition(
                {start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, start.z});
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitGameSeconds(0.5);
    // The panel is undrawn first, so the emptied field and the removed row are not seen changing.
    SetPanelDrawn(false);
    ShowLoadingOverPanel(false);
    if (auto* field = inputField.Get()) {
        field->SetText("");
    }
    DestroyResult();
    SetHitBoxEnabled(backArrow.Get(), true);
    SetHitBoxEnabled(searchButton.Get(), true);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(false);
    }
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->enableButtons(false);
    }
}

// Closes the panel and, unlike the close after a new game, keeps the typed name. The inputs go off
// first so that no second tap acts during the slide; the arrow, the search button and the field
// come back once the panel is no longer drawn.
engine::Routine MultiPlayerMenuSearchPlayer_Controller::hide() {
    Marrowgate::UI::LogScreenView(GetRuntime(), "Multiplayer Menu");
    SetHitBoxEnabled(backArrow.Get(), false);
    SetHitBoxEnabled(searchButton.Get(), false);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(false);
    }
    SetHitBoxEnabled(searchResultsStartGameIcon.Get(), false);
    engine::GameObject* panel = searchPlayerMenu.Get();
    const Vector3 target{1.5f * Marrowgate::UI::WorldWidth(multiPlayerMenuBackground.Get()),
                         panel != nullptr ? panel->Transform().Position().y : 0.0f, 0.0f};
    co_await Slide(target);
    co_await engine::NextFrame();
    SetPanelDrawn(false);
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->enableButtons(false);
    }
    SetHitBoxEnabled(backArrow.Get(), true);
    SetSearchInputOn(true);
}

// Also switches off the arrow, the search button, the field and the row's icon, and leaves the
// loading veil in the layer it had.
void MultiPlayerMenuSearchPlayer_Controller::showConnectionError() {
    Marrowgate::UI::Raise(GetRuntime(),
                          Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
    SetHitBoxEnabled(backArrow.Get(), false);
    SetHitBoxEnabled(searchButton.Get(), false);
    if (auto* field = inputField.Get()) {
        field->SetEnabled(false);
    }
    SetHitBoxEnabled(searchResultsStartGameIcon.Get(), false);
}

void MultiPlayerMenuSearchPlayerButton_Controller::Released() {
    if (auto* search = multiPlayerMenuSearchPlayer_Controller.Get()) {
        search->searchForPlayer(false);
    }
    PlayClick(GetRuntime());
}

void MultiPlayerMenuSearchPlayerBackButton_Controller::Released() {
    PlayClick(GetRuntime());
    if (auto* search = multiPlayerMenuSearchPlayer_Controller.Get()) {
        StartRoutine(search->hide());
    }
}

void SearchResultsStartGameIcon_Controller::Released() {
    if (auto* search = multiPlayerMenuSearchPlayer_Controller.Get()) {
        // startNewGame turns off this icon's hit box, so a second tap does not ask for another
        // game.
        search->startNewGame();
    }
    PlayClick(GetRuntime());
}
