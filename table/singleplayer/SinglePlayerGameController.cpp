/*
 * Plays a match against the computer by passing each step between the match engine and the objects
 * on the table. StartNewGame or LoadGame lays the table and shows the dealer coin. From there the
 * callbacks carry control: NextRound advances the engine and opens a turn, deals new hands or ends
 * the game, and HideCardsCallback goes on to the next game or the finish form. Match creates the
 * engine on first use and hooks its save points to SaveGame. The mirrored fields are refreshed
 * after the engine has moved, so code that reads myTurn depends on MirrorTurn having run first.
 */
#include "table/singleplayer/SinglePlayerGameController.h"

#include <array>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/ui/NavigationMessages.h"
#include "platform/cloud/Analytics.h"
#include "table/animation/AnimationController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Table.h"
#include "table/scene/TableMirror.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"
#include "table/singleplayer/SinglePlayerComputerLogic_Controller.h"
#include "table/singleplayer/TableTexts.h"
#include "table/storage/SavedMatchStore.h"

namespace Marrowgate::Controllers {

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::MatchState;
using zumbra::rules::Side;
using namespace TableMirror;

void Raise(const EventManagement::GameEvent& event) {
    EventManager::Instance().Raise(event);
}

void PlaySfx(Marrowgate::Enums::SfxType type) {
    Raise(EventManagement::GameEvents::PlaySfxEvent(type));
}

}  // namespace

// The bus is given this object's address, so each listener added here needs its matching removal
// in BecameInactive. A new handler has to be entered in both methods.
void SinglePlayerGameController::BecameActive() {
    auto& bus = EventManager::Instance();
    bus.AddListener(Listener<&SinglePlayerGameController::BackButtonClickedHandler>(this));
    bus.AddListener(Listener<&SinglePlayerGameController::RematchButtonClickedHandler>(this));
}

void SinglePlayerGameController::BecameInactive() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(Listener<&SinglePlayerGameController::BackButtonClickedHandler>(this));
    bus.RemoveListener(Listener<&SinglePlayerGameController::RematchButtonClickedHandler>(this));
}

// Relies on the engine having just dealt, because it reads the opening hands from the current
// table. The lists are joined in the order player, board, computer, deck, and the places are then
// filled from the front in that same order. If the amounts were 3, 4 and 3, objects 0 to 2 would
// go to the player, 3 to 6 to the board and 7 to 9 to the computer, with the rest staying in
// deckCards.
void SinglePlayerGameController::DealGame() {
    const zumbra::rules::Table& table = Match().CurrentTable();
    deckCards.clear();
    for (const CardList* dealt :
         {&table.playerCards, &table.boardCards, &table.enemyCards, &table.deckCards}) {
        AppendObjects(cards, *dealt, deckCards);
    }
    const auto& amounts = Marrowgate::Helpers::StaticValues::InitAmountOfCards();
    // This order has to match both the order of the joined lists and the order of the amounts;
    // changing one alone would put cards into the wrong place.
    const std::array<std::size_t, 3> order{PlayerPlace, BoardPlace, EnemyPlace};
    for (std::size_t i = 0; i < order.size(); ++i) {
        Place_Controller* place = Place(order[i]);
        for (int n = 0; n < amounts[i] && !deckCards.empty(); ++n) {
            engine::GameObject* card = deckCards.front().Get();
            // The card leaves deckCards even when its place or object is missing, so the places
            // after it still get their own cards.
            deckCards.erase(deckCards.begin());
            if (place != nullptr && card != nullptr) {
                place->AddCard(*card);
            }
        }
    }
}

// When the gate gives no analytics object, the event is dropped silently.
void SinglePlayerGameController::SendAnalytics(const char* parameter, const char* value) const {
    if (auto* analytics = Marrowgate::Helpers::AnalyticsGate::AnalyticsIfOpen(GetRuntime())) {
        analytics->LogEvent("Singleplayer", parameter, std::string(value));
    }
}

void SinglePlayerGameController::StartNewGame() {
    // No card takes touches before the turn engine's first decision (the dealer coin, the
    // re-layout); the scene builds them touchable.
    input_.BeginMove();
    SendAnalytics("Start", "SinglePlayIsStarted");
    // The clock is reset before the engine starts the match, because SaveGame stamps each save
    // with this clock's seconds.
    StartClock(0, true);
    for (std::size_t side : {PlayerPlace, EnemyPlace}) {
        if (Place_Controller* place = Place(side)) {
            place->SetCounters({});
        }
    }
    RefreshScores(places);
    SetCardValues();
    zumbra::rules::MatchEngine& match = Match();
    // Has to come before DealGame and MirrorTurn, which both read the new match from the engine.
    match.StartNewMatch();
    SetCardScales(GetRuntime(), places, exampleCard.Get(), aspectRatio);
    DealGame();
    SetPileCentres(GetRuntime(), places, stack.Get(), exampleCard.Get(), aspectRatio);
    MirrorTurn();
    if (auto* header = gameOverview_Controller.Get()) {
        header->UpdateGameOverview();
    }
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->ShowDealerCoin());
    }
}

// Falls back to StartNewGame in two cases: the store has no usable save, or the engine refuses the
// state. Otherwise the table is rebuilt from the engine's state and not from the saved copy, so
// what is shown is what the engine accepted.
void SinglePlayerGameController::LoadGame() {
    SavedMatchStore store(GetRuntime());
    const std::optional<MatchState> saved = store.LoadGame();
    if (!saved) {
        StartNewGame();
        return;
    }
    // The store read it through the same validator, so the engine takes it as it stands.
    if (const auto fault = Match().Resume(*saved)) {
        GetRuntime().Log().Error("Single player: the saved match cannot be resumed: " + *fault);
        // Without this the refused save would still be there at the next load.
        store.DeleteSavedMatch();
        StartNewGame();
        return;
    }
    const zumbra::rules::MatchEngine& match = Match();
    const zumbra::rules::Table& table = match.CurrentTable();
    input_.BeginMove();
    SendAnalytics("Start", "SinglePlayIsStarted");
    // The clock goes on from the saved time: a match saved at 95 seconds resumes at 95, and later
    // saves count up from there.
    StartClock(match.SecondsPlayed(), true);
    MirrorCounters(places, table);
    iMadeLastMove = match.LastCapturer() == Side::Player;
    RefreshScores(places);
    // A finished match has no cards to lay out; it only needs its counters and scores before the
    // finish form.
    if (!match.Finished()) {
        SetCardValues();
        SetCardScales(GetRuntime(), places, exampleCard.Get(), aspectRatio);
        deckCards.clear();
        AppendObjects(cards, table.deckCards, deckCards);
        PlaceTable(cards, places, table);
        SetPileCentres(GetRuntime(), places, stack.Get(), exampleCard.Get(), aspectRatio);
    }
    MirrorTurn();
    if (auto* header = gameOverview_Controller.Get()) {
        // NextRound reads the header's game number for the ad countdown, so a match resumed in a
        // later game must not leave it at an earlier value.
        header->Game = match.Game();
        header->UpdateGameOverview();
    }
    if (match.Finished()) {
        // Passing false keeps a match that had already ended when it was saved from being counted
        // in the statistics again.
        FinishGame(false);
        return;
    }
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->ShowDealerCoin());
    }
}

void SinglePlayerGameController::EnableCards(bool val) {
    input_.EnableCards(val);
}

// A static coroutine that holds a handle instead of this, because the controller can be gone by
// the time the delay ends. The handle is therefore tested again after the wait, before any member
// is touched.
engine::Routine SinglePlayerGameController::MakeComputerMove(
    engine::Handle<SinglePlayerGameController> self) {
    if (!self) {
        co_return;
    }
    self->EnableCards(false);
    co_await engine::WaitGameSeconds(ComputerMoveDelaySeconds);
    if (self) {
        self->PlayComputerMove();
    }
}

// Checks everything needed to show the move before asking the engine to play it, since a move
// played without its table would leave the engine ahead of what is on screen.
void SinglePlayerGameController::PlayComputerMove() {
    SinglePlayerComputerLogic_Controller* computer = computer_logic.Get();
    if (Place(BoardPlace) == nullptr || Place(EnemyPlace) == nullptr || computer == nullptr ||
        animationController.Get() == nullptr) {
        GetRuntime().Log().Error("Single player: the computer's move lacks its table");
        return;
    }
    // No move means an empty hand. It is turned into a NoSuchHandCard refusal so that it takes the
    // same error path, and the move is dereferenced only after the engine has accepted it.
    const std::optional<zumbra::rules::Move> move = computer->createComputerMove(Match());
    const zumbra::rules::MoveOutcome outcome =
        move ? Match().Play(Side::Opponent, *move)
             : zumbra::rules::MoveOutcome{zumbra::rules::MoveError::NoSuchHandCard};
    if (!outcome.Ok()) {
        GetRuntime().Log().Error(std::string("Single player: the computer's move is refused: ") +
                                 zumbra::rules::ToString(outcome.error));
        return;
    }
    ShowOpponentMove(*move, outcome);
}

// Passes on myTurn, so MirrorTurn has to run before the dealer coin is first shown.
void SinglePlayerGameController::ShowDealerCoinFinished() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->MoveDealerCoin(myTurn));
    }
}

void SinglePlayerGameController::MoveDealerCoinFinished() {
    RenderPlaces();
}

// Settles what the last move left selected, then lets the engine decide what follows. Only the two
// turn answers open a turn; after RoundDealt a further call is needed to learn who moves.
void SinglePlayerGameController::NextRound() {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    GameOverviewControllerCustom* header = gameOverview_Controller.Get();
    if (hand == nullptr || enemy == nullptr) {
        return;
    }
    // Runs at most twice. With three selected cards the first pass refreshes the scores and clears
    // the selection, and the second finds it empty and leaves; with none or one selected, the
    // first pass leaves at once.
    for (;;) {
        GetRuntime().Log().Info("Next Round");
        // Game and Round come from the header, which this method updates only at its end, so here
        // they still hold the values of an earlier update.
        if (hand->Cards().size() == 3 && enemy->Cards().size() == 3 && header != nullptr &&
            header->Game == 1 && header->Round == 1) {
            ScheduleAdCountdown(*this);
        }
        if (selectedCards.size() < 2) {
            break;
        }
        RefreshScores(places);
        selectedCards.clear();
    }
    zumbra::rules::MatchEngine& match = Match();
    // A second call for an open turn must not start a second computer move.
    const bool alreadyOpen = match.TurnOpen();
    // TurnOpen is read before this call because Advance itself opens the turn; read afterwards, it
    // could not tell a new turn from a repeated one.
    const zumbra::rules::AdvanceResult step = match.Advance();
    switch (step.next) {
        case zumbra::rules::Next::GameOver:
            EndRound(step.end);
            break;
        case zumbra::rules::Next::RoundDealt:
            DistributeNewCards();
            break;
        case zumbra::rules::Next::PlayerTurn:
        case zumbra::rules::Next::OpponentTurn:
            selectedCards.clear();
            MirrorTurn();
            // A repeated call on the player's turn just allows input again, while the computer's
            // branch is held back by alreadyOpen.
            if (myTurn) {
                input_.EndMove();
                EnableCards(true);
            } else if (!alreadyOpen) {
                input_.BeginMove();
                StartRoutine(MakeComputerMove(this));
            }
            break;
        // GameDealt and MatchOver belong to HideCardsCallback, which makes its own Advance between
        // games, so here they count as errors.
        default:
            GetRuntime().Log().Error(std::string("Single player: the turn engine answered ") +
                                     zumbra::rules::ToString(step.next));
            break;
    }
    if (header != nullptr) {
        header->UpdateGameOverview();
    }
}

// Moves the objects of the newly dealt cards into both hands; the board gets none. Unlike DealGame
// it does not take cards off deckCards but rebuilds that list from the engine's remaining deck, so
// the two cannot drift apart.
void SinglePlayerGameController::DistributeNewCards() {
    PlaySfx(Marrowgate::Enums::SfxType::DealCard);
    const zumbra::rules::Deal deal = Match().LastDeal();
    const std::array<std::pair<std::size_t, const CardList*>, 2> dealt{
        {{PlayerPlace, &deal.playerCards}, {EnemyPlace, &deal.enemyCards}}};
    for (const auto& [side, dealtCards] : dealt) {
        Place_Controller* place = Place(side);
        for (const Card card : *dealtCards) {
            engine::GameObject* object = ObjectOf(cards, card).Get();
            if (place != nullptr && object != nullptr) {
                place->AddCard(*object);
            }
        }
        if (place != nullptr) {
            place->ResizeCards();
        }
    }
    deckCards.clear();
    AppendObjects(cards, Match().CurrentTable().deckCards, deckCards);
    RenderPlaces();
}

// Continues after a game has ended. PutCardsAway can stop the step by returning false, in which
// case the engine is not advanced. After that only MatchOver and GameDealt are accepted.
void SinglePlayerGameController::HideCardsCallback() {
    if (!PutCardsAway()) {
        return;
    }
    const zumbra::rules::AdvanceResult step = Match().Advance();
    if (step.next == zumbra::rules::Next::MatchOver) {
        FinishGame(true);
        return;
    }
    if (step.next != zumbra::rules::Next::GameDealt) {
        GetRuntime().Log().Error(
            std::string("Single player: between games the turn engine answered ") +
            zumbra::rules::ToString(step.next));
        return;
    }
    // Read after Advance, so the counters shown are those of the newly dealt game.
    MirrorCounters(places, Match().CurrentTable());
    RefreshScores(places);
    DealGame();
    ResizePlaces(places);
    if (auto* header = gameOverview_Controller.Get()) {
        header->UpdateGameOverview();
        header->NextRound();
    }
    // After the header: it shows the last game's turn until the next decision.
    MirrorTurn();
    PlaySfx(Marrowgate::Enums::SfxType::DealCard);
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->MoveDealerCoin(!myTurn));
    }
}

void SinglePlayerGameController::FinishGame(bool firstTime) {
    EndMatch();
    SendAnalytics("Finish", "SinglePlayIsFinished");
    if (firstTime) {
        // A draw counts as not won: totals of 11 and 11 pass false.
        const auto [mine, theirs] = Totals();
        SavedMatchStore(GetRuntime()).CreateStatistics(mine > theirs, SecondsPlayed());
    }
    ShowFinishForm(Texts().GetSinglePlayerEnemyNameString());
}

// Going back gives up the match: the save is deleted before the menu scene is loaded, so the menu
// does not find it.
void SinglePlayerGameController::BackButtonClickedHandler(
    const EventManagement::GameEvents::BackButtonClickedEvent& eventDetails) {
    static_cast<void>(eventDetails);
    engine::Runtime& runtime = GetRuntime();
    runtime.Get<engine::ui::UiFramework>().Navigate(Marrowgate::UI::kNavigateMenu);
    SavedMatchStore(runtime).DeleteSavedMatch();
    runtime.Scenes().Load("Menu");
}

void SinglePlayerGameController::RematchButtonClickedHandler(
    const EventManagement::GameEvents::RematchButtonClickedEvent& eventDetails) {
    static_cast<void>(eventDetails);
    SavedMatchStore(GetRuntime()).DeleteSavedMatch();
    GetRuntime().Scenes().Load("Game");
}

// Creates the engine on the first call. random_ must be filled first because the engine is built
// from it, and being declared before engine_ it is also destroyed after it. The save callback
// captures this, which ties the engine to this controller object.
zumbra::rules::MatchEngine& SinglePlayerGameController::Match() {
    if (!engine_) {
        random_.emplace(GetRuntime().Rng());
        engine_.emplace(*random_);
        engine_->OnSave([this](const MatchState& state) { SaveGame(state); });
    }
    return *engine_;
}

// Unlike Match this never creates the engine, so a caller must expect null.
const zumbra::rules::MatchEngine* SinglePlayerGameController::Engine() const {
    return engine_ ? &*engine_ : nullptr;
}

// Has to be called after an engine step that can change the mover; until then myTurn and init show
// the earlier state.
void SinglePlayerGameController::MirrorTurn() {
    const zumbra::rules::MatchEngine& match = Match();
    myTurn = match.Mover() == Side::Player;
    init = match.FirstDecisionPending();
}

// The table's clock, not the engine, knows the current playing time, so the seconds are replaced
// in a copy before the state is stored.
void SinglePlayerGameController::SaveGame(const MatchState& state) {
    MatchState timed = state;
    timed.secondsPlayed = SecondsPlayed();
    SavedMatchStore(GetRuntime()).SaveGame(timed);
}

}  // namespace Marrowgate::Controllers
