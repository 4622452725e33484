/*
 * Starts the table scene and hands its parts to the table controller that will run the match. Wake
 * resolves sprite names to pointers, BecameActive subscribes to the event bus, and Start writes
 * the names before ContinueToGame wires the online or the single-player table. Both routes share
 * WireAnimations, WireTable and WireHeader, and begin play only once the wiring is done. Which
 * route applies is read from the stored preferences through OnlineMatch, not from a field. Scene
 * parts are handles resolved at use: a missing label is skipped, while a missing table, animation
 * controller or deck ends the wiring with a logged error.
 */
#include "table/singleplayer/GameController.h"

#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/helpers/StaticValues.h"
#include "platform/PreferencesStore.h"
#include "table/animation/AnimationController.h"
#include "table/cards/StackController.h"
#include "table/multiplayer/MultiPlayerGameController.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"
#include "table/singleplayer/SinglePlayerComputerLogic_Controller.h"
#include "table/singleplayer/SinglePlayerGameController.h"
#include "table/singleplayer/TableTexts.h"
#include "table/storage/SavedMatchStore.h"

namespace Marrowgate::Controllers {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;

// The process-wide "GameController.Instance" of a runtime, held weakly.
struct GameControllerInstance {
    // Wake overwrites this slot, so with several controllers in one runtime the last to wake is
    // the one returned by Instance.
    engine::Handle<GameController> driver;
};

// A handle that no longer resolves turns the call into a no-op, so a scene without one of the
// labels still starts.
void Write(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* found = label.Get()) {
        found->SetText(text);
    }
}

// Accepts null so that the result of Child or Get can be passed straight in; callers test only the
// returned renderer.
engine::SpriteRenderer* RendererOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// The answer is null in three cases: there is no current runtime, no controller has woken in it
// yet, or the one that did is gone.
GameController* GameController::Instance() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    const auto* slot = runtime != nullptr ? runtime->Find<GameControllerInstance>() : nullptr;
    return slot != nullptr ? slot->driver.Get() : nullptr;
}

// The pictures have to be resolved before Start runs, because the wiring started there already
// re-skins the deck from these arrays.
void GameController::Wake() {
    engine::Runtime& runtime = GetRuntime();
    runtime.Get<GameControllerInstance>().driver = this;
    const auto& library = runtime.Get<engine::SpriteLibrary>();
    // The light list sets the length. With 40 light and 30 dark names, darkSprit[30] to
    // darkSprit[39] become null; with only 38 light names, the last two slots of both arrays keep
    // their initial null.
    for (std::size_t i = 0; i < spritesData.lightSprit.size() && i < CardCount; ++i) {
        lightSprit[i] = library.Find(spritesData.lightSprit[i]);
        darkSprit[i] =
            i < spritesData.darkSprit.size() ? library.Find(spritesData.darkSprit[i]) : nullptr;
    }
    lightSelected_ = library.Find(spritesData.lightSelectedSprit);
    backLight_ = library.Find(spritesData.backLight);
    backDark_ = library.Find(spritesData.backDark);
    stackLight_ = library.Find(spritesData.stacklight);
    stackDark_ = library.Find(spritesData.stackDark);
}

// These three subscriptions mirror the removals in BecameInactive. A handler added to one list
// belongs in the other too, or it would stay registered on the bus while the controller is
// inactive.
void GameController::BecameActive() {
    auto& bus = EventManager::Instance();
    bus.AddListener(Listener<&GameController::SetEnemyNameTextHandler>(this));
    bus.AddListener(Listener<&GameController::BackButtonClickedHandler>(this));
    bus.AddListener(Listener<&GameController::StartingRematchHandler>(this));
}

void GameController::BecameInactive() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(Listener<&GameController::SetEnemyNameTextHandler>(this));
    bus.RemoveListener(Listener<&GameController::BackButtonClickedHandler>(this));
    bus.RemoveListener(Listener<&GameController::StartingRematchHandler>(this));
}

void GameController::Start() {
    PlaceReferenceCard();
    const auto& texts = Texts();
    if (OnlineMatch()) {
        // The opponent's name may have come before the table (else SetEnemyNameTextEvent brings
        // it).
        const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
        // OnlineMatch returns true only when the store was found, which is why the pointer is used
        // without a test in this branch.
        enemyNameText = preferences->GetString("OpponentName", "");
        playerNameText = preferences->GetString("PlayerName", "");
    } else {
        enemyNameText = texts.GetSinglePlayerEnemyNameString();
        playerNameText = texts.GetSinglePlayerPlayerNameString();
    }
    const std::string points = texts.GetPointsString();
    for (const auto* label :
         {&playerTotalScoreLabel, &enemyTotalScoreLabel, &playerTotalScore, &enemyTotalScore}) {
        Write(*label, points);
    }
    singlePlayer = true;
    // The names are on the labels before ContinueToGame hands those same labels to the header,
    // which then recolours them for the side to move.
    Write(playerNameLabel, playerNameText);
    Write(enemyNameLabel, enemyNameText);
    ContinueToGame();
    EventManager::Instance().Raise(EventManagement::GameEvents::HideBannerEvent());
}

void GameController::PlaceReferenceCard() {
    engine::GameObject* reference = exampleCard.Get();
    const engine::ui::RectTransform* panel = overviewPanel.Get();
    if (reference == nullptr || panel == nullptr) {
        return;
    }
    const engine::Screen& screen = GetRuntime().Screen();
    const float unsafe = static_cast<float>(screen.Height()) - screen.SafeArea().height;
    engine::Vector3 at = reference->Transform().Position();
    // The offset above the panel depends on how many pixels the safe area leaves out. A 2000 pixel
    // screen with a safe height of 1950 loses 50 and gets 0.35; with a safe height of 1850 it
    // loses 150 and gets 0.1. A loss of exactly 100 also gets 0.1. The horizontal position is
    // kept.
    at.y = panel->Owner().Transform().Position().y + (unsafe < 100.0F ? 0.35F : 0.1F);
    at.z = 0.0F;
    reference->Transform().SetPosition(at);
}

// A missing store, a missing key or a value other than 1 all mean a single-player match.
bool GameController::OnlineMatch() const {
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    return preferences != nullptr && preferences->GetInt("Multiplayer", 0) == 1;
}

void GameController::WireAnimations(AnimationController& animations) const {
    animations.SetDealerCoin(dealerCoin);
    animations.SetBackground(background);
    animations.SetPlaces(places);
}

// The two table controllers need no common base for this; each must have the members used here
// under the same names. The definition can stay in this source file because both calls are in it.
template <class Table>
void GameController::WireTable(Table& table, engine::GameObject& deck) {
    table.SetEnabled(true);
    table.places = places;
    table.SetCards(deck);
    // Re-skins through the `cards` member, the same handle from which both callers obtained
    // `deck`.
    SetCardsOnTheme();
    table.animationController = animationController;
    table.background = background;
    table.exampleCard = exampleCard;
    table.stack = stack;
    table.timeLabel = gameOverviewTimeLabel;
}

void GameController::ContinueToOnlineGame() {
    AnimationController* animations = animationController.Get();
    MultiPlayerGameController* table = multiplayerPlayerGameController.Get();
    engine::GameObject* deck = cards.Get();
    // All three parts are checked before the first one is changed, so a failure leaves nothing
    // half wired and the watchdog untouched.
    if (animations == nullptr || table == nullptr || deck == nullptr) {
        GetRuntime().Log().Error("Game: the table scene lacks its online table or cards");
        return;
    }
    WireAnimations(*animations);

    WireTable(*table, *deck);
    table->gameOverviewController = gameOverview_Controller;
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    const std::string player = preferences->GetString("PlayerId", "");
    // Two empty identifiers would make both devices masters.
    table->isMaster = !player.empty() && player == preferences->GetString("MasterId", "");

    if (GameOverviewControllerCustom* header = gameOverview_Controller.Get()) {
        header->SetMultiPlayerGame_Controller(*table);
        WireHeader(*header);
    }
    animations->SetMultiPlayerGameController(*table);
    if (engine::GameObject* pile = stack.Get()) {
        if (auto* controller = pile->GetComponent<Brontix::StackController>()) {
            controller->SetMultiPlayerGame_Controller(*table);
        }
    }
    // The match starts after the header, animations and capture pile have been given this table,
    // so that whatever the start triggers in them reaches the right controller.
    table->StartNewGame();
    if (engine::Component* watchdog = connectionCheckHelper.Get()) {
        watchdog->SetEnabled(true);
    }
}

void GameController::WireHeader(GameOverviewControllerCustom& header) const {
    header.SetAnimation_Controller(animationController);
    header.PlayerName = playerNameLabel;
    header.EnemyName = enemyNameLabel;
    header.PlayerNameTurnArrow = playerNameTurnArrow;
    header.EnemyNameTurnArrow = enemyNameTurnArrow;
}

// Callers need not know the kind of match: an online one is passed on here, and the rest of the
// method deals with single player alone.
void GameController::ContinueToGame() {
    if (OnlineMatch()) {
        ContinueToOnlineGame();
        return;
    }
    AnimationController* animations = animationController.Get();
    SinglePlayerGameController* table = singlePlayerGameController.Get();
    engine::GameObject* deck = cards.Get();
    if (animations == nullptr || table == nullptr || deck == nullptr) {
        GetRuntime().Log().Error("Game: the table scene lacks its table controller or cards");
        return;
    }
    WireAnimations(*animations);

    // The watchdog is switched off explicitly, so its state in the scene does not matter to an
    // offline match.
    if (engine::Component* watchdog = connectionCheckHelper.Get()) {
        watchdog->SetEnabled(false);
    }
    WireTable(*table, *deck);
    table->gameOverview_Controller = gameOverview_Controller;

    if (GameOverviewControllerCustom* header = gameOverview_Controller.Get()) {
        header->SetSinglePlayerGame_Controller(*table);
        WireHeader(*header);
    }
    animations->SetSinglePlayerGameController(*table);
    if (engine::GameObject* pile = stack.Get()) {
        if (auto* controller = pile->GetComponent<Brontix::StackController>()) {
            controller->SetSinglePlayerGame_Controller(*table);
        }
    }
    // Every call adds another opponent component to this object, so the method is meant to run
    // once per scene. The opponent is assigned before the match is loaded or started, since the
    // computer may have to move first.
    table->computer_logic = &Owner().AddComponent<SinglePlayerComputerLogic_Controller>();

    if (SavedMatchStore(GetRuntime()).HasSavedMatch()) {
        table->LoadGame();
    } else {
        table->StartNewGame();
    }
}

void GameController::SetCardsOnTheme() {
    engine::GameObject* deck = cards.Get();
    if (deck == nullptr) {
        return;
    }
    // Without a StaticValues instance the deck gets the light theme.
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    if (values != nullptr && values->themeFlag) {
        SetCardsDark(*deck);
    } else {
        SetLightsCards(*deck);
    }
}

void GameController::SetCardsDark(engine::GameObject& deck) {
    ReSkin(deck, true);
}

void GameController::SetLightsCards(engine::GameObject& deck) {
    ReSkin(deck, false);
}

// Relies on a fixed hierarchy: the deck has four groups of ten cards, the card object itself draws
// the face, its child 1 the back and its child 2 the selection overlay. Missing objects or
// renderers are passed over.
void GameController::ReSkin(engine::GameObject& deck, bool dark) {
    if (engine::SpriteRenderer* pile = RendererOf(stack.Get())) {
        pile->SetSprite(dark ? stackDark_ : stackLight_);
    }
    const auto& faces = dark ? darkSprit : lightSprit;
    for (std::size_t c = 0; c < 4; ++c) {
        const engine::GameObject* group = deck.Child(c);
        for (std::size_t k = 0; group != nullptr && k < 10; ++k) {
            engine::GameObject* card = group->Child(k);
            // Skipping a gap does not shift the cards after it, because the picture follows from
            // the position and not from a running count.
            if (card == nullptr) {
                continue;
            }
            if (engine::SpriteRenderer* face = RendererOf(card)) {
                // Faces are stored group after group: group 2, card 7 takes picture 27, and the
                // last card, group 3, card 9, takes picture 39.
                face->SetSprite(faces[c * 10 + k]);
            }
            if (engine::SpriteRenderer* back = RendererOf(card->Child(1))) {
                back->SetSprite(dark ? backDark_ : backLight_);
            }
            // Only the light theme has an overlay picture here; a dark pass leaves the overlay's
            // current sprite in place.
            if (!dark) {
                if (engine::SpriteRenderer* overlay = RendererOf(card->Child(2))) {
                    overlay->SetSprite(lightSelected_);
                }
            }
        }
    }
}

void GameController::SetEnemyNameTextHandler(
    const EventManagement::GameEvents::SetEnemyNameTextEvent& eventDetails) {
    // The text is stored as well as shown, so the field and the label agree even when the label is
    // missing at this moment.
    enemyNameText = eventDetails.EnemyName;
    Write(enemyNameLabel, enemyNameText);
}

void GameController::BackButtonClickedHandler(
    const EventManagement::GameEvents::BackButtonClickedEvent& eventDetails) {
    static_cast<void>(eventDetails);
    GetRuntime().Scenes().Load(0);
}

void GameController::StartingRematchHandler(
    const EventManagement::GameEvents::StartingRematchEvent& eventDetails) {
    static_cast<void>(eventDetails);
    engine::Runtime& runtime = GetRuntime();
    if (auto* preferences = runtime.Find<platform::PreferencesStore>()) {
        const std::string master = preferences->GetString("MasterId");
        const std::string player = preferences->GetString("PlayerId");
        // Each device works out the new master alone, and both agree. If A was master against B,
        // A's device finds itself the master and stores its opponent, B; B's device finds that it
        // is not and stores itself, also B.
        preferences->SetString("MasterId",
                               master == player ? preferences->GetString("OpponentId") : player);
    }
    // The scene is loaded after the role is stored, because the next ContinueToOnlineGame reads
    // MasterId to set isMaster.
    runtime.Scenes().Load("Game");
}

}  // namespace Marrowgate::Controllers
