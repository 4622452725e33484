#include "table/singleplayer/SinglePlayerGameController.h"

#include <array>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/ui/NavigationMessages.h"
#include "platform/cloud/Analytics.h"
#include "table/animation/AnimationController.h"
#include "table/cards/CardController.h"
#include "table/clock/MatchClock.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Selection.h"
#include "table/rules/Table.h"
#include "table/scene/CardTableBuilder.h"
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

// Drawing orders of the board's last cards while they are collected, above everything.
constexpr Brontix::CardDrawingOrders CollectionOrders{108, 107, 106, 105, 104};

void Raise(const EventManagement::GameEvent& event) {
    EventManager::Instance().Raise(event);
}

void PlaySfx(Marrowgate::Enums::SfxType type) {
    Raise(EventManagement::GameEvents::PlaySfxEvent(type));
}

}  // namespace

SinglePlayerGameController::SinglePlayerGameController() : cards(Card::Count) {}

void SinglePlayerGameController::Wake() {
    const engine::Screen& screen = GetRuntime().Screen();
    if (screen.Width() > 0) {
        aspectRatio = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    }
    GetRuntime().Log().Info("Aspect Ratio: " + std::to_string(aspectRatio));
}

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

Place_Controller* SinglePlayerGameController::Place(std::size_t index) const {
    return PlaceOf(places, index);
}

void SinglePlayerGameController::SetCards(engine::GameObject& cardsRoot) {
    cards = CardSlots(cardsRoot);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void SinglePlayerGameController::SetCardValues() {
    TableMirror::SetCardValues(cards, *this);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void SinglePlayerGameController::DealGame() {
    const zumbra::rules::Table& table = Match().CurrentTable();
    deckCards.clear();
    for (const CardList* dealt :
         {&table.playerCards, &table.boardCards, &table.enemyCards, &table.deckCards}) {
        AppendObjects(cards, *dealt, deckCards);
    }
    const auto& amounts = Marrowgate::Helpers::StaticValues::InitAmountOfCards();
    const std::array<std::size_t, 3> order{PlayerPlace, BoardPlace, EnemyPlace};
    for (std::size_t i = 0; i < order.size(); ++i) {
        Place_Controller* place = Place(order[i]);
        for (int n = 0; n < amounts[i] && !deckCards.empty(); ++n) {
            engine::GameObject* card = deckCards.front().Get();
            deckCards.erase(deckCards.begin());
            if (place != nullptr && card != nullptr) {
                place->AddCard(*card);
            }
        }
    }
}

void SinglePlayerGameController::SendAnalytics(const char* parameter, const char* value) const {
    if (auto* analytics = Marrowgate::Helpers::AnalyticsGate::AnalyticsIfOpen(GetRuntime())) {
        analytics->LogEvent("Singleplayer", parameter, std::string(value));
    }
}

void SinglePlayerGameController::StartClock(int seconds) {
    MatchClock* clock = clock_.Get();
    if (clock == nullptr) {
        clock = Owner().GetComponent<MatchClock>();
        if (clock == nullptr) {
            clock = &Owner().AddComponent<MatchClock>();
        }
        clock_ = clock;
    }
    clock->secondsPlayed = seconds;
    clock->gameFinished = false;
    engine::GameObject* label = timeLabel.Get();
    clock->timeLabel = label != nullptr ? label->GetComponent<engine::ui::Label>() : nullptr;
    StartRoutine(clock->CountSeconds());
}

int SinglePlayerGameController::SecondsPlayed() const {
    const MatchClock* clock = clock_.Get();
    return clock != nullptr ? clock->secondsPlayed : 0;
}

void SinglePlayerGameController::StartNewGame() {
    // No card takes touches before the turn engine's first decision (the dealer coin, the
    // re-layout); the scene builds them touchable.
    input_.BeginMove();
    SendAnalytics("Start", "SinglePlayIsStarted");
    StartClock(0);
    for (std::size_t side : {PlayerPlace, EnemyPlace}) {
        if (Place_Controller* place = Place(side)) {
            place->SetCounters({});
        }
    }
    RefreshScores(places);
    SetCardValues();
    zumbra::rules::MatchEngine& match = Match();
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
        store.DeleteSavedMatch();
        StartNewGame();
        return;
    }
    const zumbra::rules::MatchEngine& match = Match();
    const zumbra::rules::Table& table = match.CurrentTable();
    input_.BeginMove();
    SendAnalytics("Start", "SinglePlayIsStarted");
    StartClock(match.SecondsPlayed());
    MirrorCounters(places, table);
    iMadeLastMove = match.LastCapturer() == Side::Player;
    RefreshScores(places);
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
        header->Game = match.Game();
        header->UpdateGameOverview();
    }
    if (match.Finished()) {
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

void SinglePlayerGameController::SelectCard(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    const Brontix::CardController* pressedCard = card.GetComponent<Brontix::CardController>();
    if (hand == nullptr || board == nullptr || pressedCard == nullptr || !myTurn ||
        (!hand->Holds(card) && !board->Holds(card))) {
        return;
    }
    const auto pressed = pressedCard->RulesCard();
    if (!pressed) {
        return;
    }
    const zumbra::rules::SelectionStep step =
        zumbra::rules::PressCard(RulesCards(selectedCards), *pressed, hand->RulesCards());
    for (const Card c : step.deselected) {
        if (Brontix::CardController* controller = CardOf(ObjectOf(cards, c))) {
            controller->Select(false);
        }
    }
    if (step.newlySelected) {
        if (Brontix::CardController* controller = CardOf(ObjectOf(cards, *step.newlySelected))) {
            controller->Select(true);
        }
    }
    for (const Card c : step.retract) {
        if (Brontix::CardController* controller = CardOf(ObjectOf(cards, c))) {
            StartRoutine(controller->ShowDirectCard(false, false));
        }
    }
    if (step.slideOut) {
        if (Brontix::CardController* controller = CardOf(ObjectOf(cards, *step.slideOut))) {
            StartRoutine(controller->ShowDirectCard(true, false));
        }
    }
    selectedCards.clear();
    for (const Card c : step.selected) {
        selectedCards.push_back(ObjectOf(cards, c));
    }
    ShowCaptureGlow(stack.Get(), step.capturePileGlows);
}

void SinglePlayerGameController::DirectCardClicked(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    Brontix::CardController* controller = card.GetComponent<Brontix::CardController>();
    if (hand == nullptr || board == nullptr || controller == nullptr || !hand->Holds(card) ||
        input_.MoveInFlight()) {
        return;
    }
    const auto laid = controller->RulesCard();
    if (!laid || !Match().Play(Side::Player, zumbra::rules::Move{*laid, {}}).Ok()) {
        return;
    }
    input_.BeginMove();
    hand->RemoveCard(card);
    board->AddCard(card);
    for (const auto& selected : selectedCards) {
        if (Brontix::CardController* other = CardOf(selected)) {
            other->Select(false);
        }
    }
    selectedCards.clear();
    controller->Select(false);
    ShowCaptureGlow(stack.Get(), false);
    StartRoutine(controller->ShowDirectCard(false, true));
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->ShowDirectCardMove(card));
    }
}

void SinglePlayerGameController::MirrorCapture() {
    RemoveFromPlaces(places, selectedCards);
    MirrorCounters(places, Match().CurrentTable());
    iMadeLastMove = Match().LastCapturer() == Side::Player;
    RefreshScores(places);
}

void SinglePlayerGameController::ShowZumbraBanner() {
    Raise(EventManagement::ShowPopupOutOfQueueEvent("PopupZumbraBanner"));
    Raise(EventManagement::GameEvents::ZumbraBannerEvent(AreaHeight(enemyArea),
                                                         AreaHeight(playerArea), SafeAreaY()));
}

void SinglePlayerGameController::StackClicked() {
    Place_Controller* hand = Place(PlayerPlace);
    if (hand == nullptr || input_.MoveInFlight()) {
        return;
    }
    const auto move = Match().MoveFromCards(Side::Player, RulesCards(selectedCards));
    if (!move || !move->IsCapture()) {
        return;
    }
    const zumbra::rules::MoveOutcome outcome = Match().Play(Side::Player, *move);
    if (!outcome.Ok()) {
        return;
    }
    input_.BeginMove();
    OrderCapture(selectedCards, *hand, false);
    MirrorCapture();
    ShowCaptureGlow(stack.Get(), false);
    if (outcome.sweep) {
        ShowZumbraBanner();
    }
    const Place_Controller* board = Place(BoardPlace);
    const float boardScale = board != nullptr ? board->InitCardScale() : 1.0F;
    const float x = PositionOf(background.Get()).x;
    const engine::Vector2 collection{x,
                                     -(ReferenceCardSize(exampleCard.Get()).y * boardScale) / 3.0F};
    if (auto* animations = animationController.Get()) {
        StartRoutine(
            animations->ShowNormalMove(selectedCards, collection, PositionOf(stack.Get()), myTurn));
    }
}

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

void SinglePlayerGameController::PlayComputerMove() {
    Place_Controller* board = Place(BoardPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    SinglePlayerComputerLogic_Controller* computer = computer_logic.Get();
    AnimationController* animations = animationController.Get();
    if (board == nullptr || enemy == nullptr || computer == nullptr || animations == nullptr) {
        GetRuntime().Log().Error("Single player: the computer's move lacks its table");
        return;
    }
    const std::optional<zumbra::rules::Move> move = computer->createComputerMove(Match());
    const zumbra::rules::MoveOutcome outcome =
        move ? Match().Play(Side::Opponent, *move)
             : zumbra::rules::MoveOutcome{zumbra::rules::MoveError::NoSuchHandCard};
    if (!outcome.Ok()) {
        GetRuntime().Log().Error(std::string("Single player: the computer's move is refused: ") +
                                 zumbra::rules::ToString(outcome.error));
        return;
    }
    selectedCards.clear();
    AppendObjects(cards, move->Cards(), selectedCards);
    if (outcome.capture) {
        OrderCapture(selectedCards, *enemy, true);
        MirrorCapture();
        if (outcome.sweep) {
            ShowZumbraBanner();
        }
        const float y = PositionOf(exampleCard.Get()).y;
        StartRoutine(
            animations->ShowNormalMove(selectedCards, {0.0F, -1.0F}, {0.0F, y - 2.0F}, myTurn));
        return;
    }
    engine::GameObject* card = ObjectOf(cards, move->handCard).Get();
    if (card == nullptr) {
        return;
    }
    enemy->RemoveCard(*card);
    board->AddCard(*card);
    StartRoutine(animations->ShowDirectCardMove(*card));
}

void SinglePlayerGameController::ShowDealerCoinFinished() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->MoveDealerCoin(myTurn));
    }
}

void SinglePlayerGameController::MoveDealerCoinFinished() {
    RenderPlaces();
}

void SinglePlayerGameController::RenderPlaces() {
    EnableCards(false);
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->RenderPlaces());
    }
}

void SinglePlayerGameController::NextRound() {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    GameOverviewControllerCustom* header = gameOverview_Controller.Get();
    if (hand == nullptr || enemy == nullptr) {
        return;
    }
    for (;;) {
        GetRuntime().Log().Info("Next Round");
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
            if (myTurn) {
                input_.EndMove();
                EnableCards(true);
            } else if (!alreadyOpen) {
                input_.BeginMove();
                StartRoutine(MakeComputerMove(this));
            }
            break;
        default:
            GetRuntime().Log().Error(std::string("Single player: the turn engine answered ") +
                                     zumbra::rules::ToString(step.next));
            break;
    }
    if (header != nullptr) {
        header->UpdateGameOverview();
    }
}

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

void SinglePlayerGameController::EndRound(const zumbra::rules::GameEnd& end) {
    Place_Controller* board = Place(BoardPlace);
    AnimationController* animations = animationController.Get();
    if (board == nullptr || animations == nullptr) {
        return;
    }
    CardObjects boardCards;
    AppendObjects(cards, end.collected, boardCards);
    const bool mine = end.taker == Side::Player;
    const float x = PositionOf(background.Get()).x;
    const engine::Vector2 target = mine ? PositionOf(stack.Get()) : engine::Vector2{x, 0.0F};
    for (const auto& object : boardCards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->SetDrawingOrders(CollectionOrders);
            card->SetSortingLayer("CardLayer");
        }
    }
    MirrorCounters(places, Match().CurrentTable());
    RefreshScores(places);
    const float boardScale = board->InitCardScale();
    const engine::Vector2 collection{x,
                                     0.55F * ReferenceCardSize(exampleCard.Get()).y * boardScale};
    StartRoutine(animations->MakeCollectionMove(boardCards, collection, target));
}

void SinglePlayerGameController::MakeCollectionMoveCallback() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->HideCards(cards));
    }
    PlaySfx(Marrowgate::Enums::SfxType::CardShuffle);
}

void SinglePlayerGameController::HideCardsCallback() {
    deckCards = cards;
    for (const auto& object : cards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->Owner().Transform().SetLocalScale({1.0F, 1.0F, 0.0F});
            card->SetDrawingOrders(Brontix::FaceUpOrders);
        }
    }
    Place_Controller* board = Place(BoardPlace);
    if (board == nullptr) {
        return;
    }
    board->RemoveAllCards();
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
    gameFinished = true;
    if (MatchClock* clock = clock_.Get()) {
        clock->gameFinished = true;
    }
    SendAnalytics("Finish", "SinglePlayIsFinished");
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    const int mine = hand != nullptr ? hand->TotalScore : 0;
    const int theirs = enemy != nullptr ? enemy->TotalScore : 0;
    const bool win = mine > theirs;
    if (firstTime) {
        SavedMatchStore(GetRuntime()).CreateStatistics(win, SecondsPlayed());
    }
    const Place_Controller* board = Place(BoardPlace);
    const float boardY = board != nullptr ? board->Owner().Transform().Position().y : 0.0F;
    Raise(EventManagement::ShowPopupOutOfQueueEvent("PopupFinishForm"));
    Raise(EventManagement::GameEvents::SetFinishFormEvent(
        Texts().GetSinglePlayerEnemyNameString(),
        std::to_string(mine) + " : " + std::to_string(theirs), boardY, win, AreaHeight(enemyArea),
        AreaHeight(playerArea), SafeAreaY()));
}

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

void SinglePlayerGameController::ShowAdCountdownView() {
    Marrowgate::Controllers::ShowAdCountdownView(*this);
}

zumbra::rules::MatchEngine& SinglePlayerGameController::Match() {
    if (!engine_) {
        random_.emplace(GetRuntime().Rng());
        engine_.emplace(*random_);
        engine_->OnSave([this](const MatchState& state) { SaveGame(state); });
    }
    return *engine_;
}

const zumbra::rules::MatchEngine* SinglePlayerGameController::Engine() const {
    return engine_ ? &*engine_ : nullptr;
}

void SinglePlayerGameController::MirrorTurn() {
    const zumbra::rules::MatchEngine& match = Match();
    myTurn = match.Mover() == Side::Player;
    init = match.FirstDecisionPending();
}

void SinglePlayerGameController::SaveGame(const MatchState& state) {
    MatchState timed = state;
    timed.secondsPlayed = SecondsPlayed();
    SavedMatchStore(GetRuntime()).SaveGame(timed);
}

float SinglePlayerGameController::AreaHeight(
    const engine::Handle<engine::ui::RectTransform>& area) const {
    const engine::ui::RectTransform* rect = area.Get();
    return rect != nullptr ? rect->Size().y : 0.0F;
}

float SinglePlayerGameController::SafeAreaY() const {
    const Marrowgate::Helpers::SafeArea* area = safeArea.Get();
    return area != nullptr ? area->SafeAreaPositionY : 0.0F;
}

}  // namespace Marrowgate::Controllers
