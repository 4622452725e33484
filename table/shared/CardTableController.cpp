/*
 * Plays the player's presses, the opponent's moves and a game's end on the shown table, with the
 * match engine deciding first and the scene following. Presses build up selectedCards; a lay-down
 * or capture then goes to Match(), and once the engine has accepted it the places change,
 * PlayerMoved is called and the animation starts. Opponent moves and game ends arrive already
 * decided and are only mirrored and animated. Both sides' captures pass through selectedCards:
 * OrderCapture sorts it, MirrorCapture takes its cards off the places, and the animation moves
 * them.
 */
#include "table/shared/CardTableController.h"

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/events/TableEvents.h"
#include "table/animation/AnimationController.h"
#include "table/cards/CardController.h"
#include "table/clock/MatchClock.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Selection.h"
#include "table/scene/CardTableBuilder.h"

namespace Marrowgate::Controllers {

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::EventManagement::EventManager;
using namespace TableMirror;
using zumbra::rules::Card;
using zumbra::rules::Side;

// Drawing orders of the board's last cards while they are collected, above everything.
constexpr Brontix::CardDrawingOrders CollectionOrders{108, 107, 106, 105, 104};

void Raise(const EventManagement::GameEvent& event) {
    EventManager::Instance().Raise(event);
}

}  // namespace

// The slots exist, still empty, from the start, so a deck number is a valid index before SetCards
// fills them.
CardTableController::CardTableController() : cards(Card::Count) {}

// The ratio is height over width, so a 1000 × 2000 portrait screen gives 2.0 and a squatter one
// gives less. A screen without a width would mean dividing by zero; the default ratio then stays.
void CardTableController::Wake() {
    const engine::Screen& screen = GetRuntime().Screen();
    if (screen.Width() > 0) {
        aspectRatio = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    }
    GetRuntime().Log().Info("Aspect Ratio: " + std::to_string(aspectRatio));
}

Place_Controller* CardTableController::Place(std::size_t index) const {
    return PlaceOf(places, index);
}

// The input receives the place pointers as they are at this moment, so `places` has to be wired
// before this call. SetCardValues hands cards and places over again.
void CardTableController::SetCards(engine::GameObject& cardsRoot) {
    cards = CardSlots(cardsRoot);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void CardTableController::SetCardValues() {
    TableMirror::SetCardValues(cards, *this);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

// The clock component is looked up in three steps, the remembered handle, one already on the
// owner, then a new one, so a repeated start reuses the same component. Its fields are filled
// before the counting routine starts, and `seconds` lets a match continue from an earlier time.
void CardTableController::StartClock(int seconds, bool writesSave) {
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
    clock->writesSave = writesSave;
    engine::GameObject* label = timeLabel.Get();
    clock->timeLabel = label != nullptr ? label->GetComponent<engine::ui::Label>() : nullptr;
    StartRoutine(clock->CountSeconds());
}

// The table and the clock each keep their own gameFinished flag, so both are set here; a match
// whose clock was never started sets just the table's.
void CardTableController::EndMatch() {
    gameFinished = true;
    if (MatchClock* clock = clock_.Get()) {
        clock->gameFinished = true;
    }
}

int CardTableController::SecondsPlayed() const {
    const MatchClock* clock = clock_.Get();
    return clock != nullptr ? clock->secondsPlayed : 0;
}

// The rules work out what a press changes from the current selection, the pressed card and the
// hand; this method carries the resulting step out on the card objects. A press is ignored out of
// turn, during a running move, or on a card that lies neither in the hand nor on the board.
void CardTableController::SelectCard(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    const Brontix::CardController* pressedCard = card.GetComponent<Brontix::CardController>();
    if (hand == nullptr || board == nullptr || pressedCard == nullptr || !myTurn ||
        input_.MoveInFlight() || (!hand->Holds(card) && !board->Holds(card))) {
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
    // Rebuilt from the rules' answer rather than patched, so the list cannot drift from it. Its
    // order matters: a later capture takes the board cards in the order selected.
    selectedCards.clear();
    for (const Card c : step.selected) {
        selectedCards.push_back(ObjectOf(cards, c));
    }
    ShowCaptureGlow(stack.Get(), step.capturePileGlows);
}

// Lays a hand card on the board without capturing. The engine is asked before anything on the
// table changes, so a refused move leaves hand, board and selection as they were.
void CardTableController::DirectCardClicked(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    Brontix::CardController* controller = card.GetComponent<Brontix::CardController>();
    if (hand == nullptr || board == nullptr || controller == nullptr || !hand->Holds(card) ||
        input_.MoveInFlight() || !myTurn) {
        return;
    }
    const auto laid = controller->RulesCard();
    // The empty list means that no board cards are taken.
    if (!laid || !Match().Play(Side::Player, zumbra::rules::Move{*laid, {}}).Ok()) {
        return;
    }
    // Begun only after the engine has accepted the move; beginning it earlier would leave the
    // input blocked by a move that never happened.
    input_.BeginMove();
    hand->RemoveCard(card);
    board->AddCard(card);
    // The highlights go before the list is cleared, because the list is what tells which cards
    // carry them.
    for (const auto& selected : selectedCards) {
        if (Brontix::CardController* other = CardOf(selected)) {
            other->Select(false);
        }
    }
    selectedCards.clear();
    // Exactly the laid card, whatever else was selected.
    PlayerMoved({engine::Handle<engine::GameObject>(&card)});
    controller->Select(false);
    ShowCaptureGlow(stack.Get(), false);
    StartRoutine(controller->ShowDirectCard(false, true));
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->ShowDirectCardMove(card));
    }
}

// Turns the selection into a capture. The engine first has to find a move in the selected cards,
// and a selection that amounts to a mere lay-down is ignored here, as that goes through
// DirectCardClicked.
void CardTableController::StackClicked() {
    Place_Controller* hand = Place(PlayerPlace);
    if (hand == nullptr || input_.MoveInFlight() || !myTurn) {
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
    // Runs before MirrorCapture, because it is given the hand to tell the hand card from the board
    // cards, and MirrorCapture takes that card out of the hand.
    OrderCapture(selectedCards, *hand, false);
    MirrorCapture();
    ShowCaptureGlow(stack.Get(), false);
    if (outcome.sweep) {
        ShowZumbraBanner();
    }
    PlayerMoved(selectedCards);
    const Place_Controller* board = Place(BoardPlace);
    const float boardScale = board != nullptr ? board->InitCardScale() : 1.0F;
    const float x = PositionOf(background.Get()).x;
    // The cards gather a third of a scaled card height below zero: a reference height of 3 at
    // scale 0.5 gives y = −(3 × 0.5) / 3 = −0.5. Without a board the scale counts as 1.
    const engine::Vector2 collection{x,
                                     -(ReferenceCardSize(exampleCard.Get()).y * boardScale) / 3.0F};
    if (auto* animations = animationController.Get()) {
        // myTurn is read here, after PlayerMoved, so a table that changes it there also changes
        // what the animation is told.
        StartRoutine(
            animations->ShowNormalMove(selectedCards, collection, PositionOf(stack.Get()), myTurn));
    }
}

void CardTableController::ShowOpponentMove(const zumbra::rules::Move& move,
                                           const zumbra::rules::MoveOutcome& outcome) {
    Place_Controller* board = Place(BoardPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    AnimationController* animations = animationController.Get();
    if (board == nullptr || enemy == nullptr || animations == nullptr) {
        return;
    }
    // The opponent's cards replace whatever the player had selected, because OrderCapture and
    // MirrorCapture work on this list.
    selectedCards.clear();
    AppendObjects(cards, move.Cards(), selectedCards);
    if (outcome.capture) {
        // With `true` the cards are raised from their resting orders; StackClicked passes false
        // and raises the orders its cards already have.
        OrderCapture(selectedCards, *enemy, true);
        MirrorCapture();
        if (outcome.sweep) {
            ShowZumbraBanner();
        }
        const float y = PositionOf(exampleCard.Get()).y;
        // The cards gather at y = −1 and then leave for a point 2 units below the reference card:
        // with that card at y = 4, the target is (0, 2).
        StartRoutine(
            animations->ShowNormalMove(selectedCards, {0.0F, -1.0F}, {0.0F, y - 2.0F}, myTurn));
        return;
    }
    engine::GameObject* card = ObjectOf(cards, move.handCard).Get();
    if (card == nullptr) {
        return;
    }
    enemy->RemoveCard(*card);
    board->AddCard(*card);
    StartRoutine(animations->ShowDirectCardMove(*card));
}

// Counters and last capturer are read from the engine, so the capture must have been played there
// first. The counters are copied before RefreshScores, which is given just the places.
void CardTableController::MirrorCapture() {
    RemoveFromPlaces(places, selectedCards);
    MirrorCounters(places, Match().CurrentTable());
    iMadeLastMove = Match().LastCapturer() == Side::Player;
    RefreshScores(places);
}

// The banner listens for its event only while active, so the popup is shown first; the other way
// round the heights would reach no listener.
void CardTableController::ShowZumbraBanner() {
    Raise(EventManagement::ShowPopupOutOfQueueEvent("PopupZumbraBanner"));
    Raise(EventManagement::GameEvents::ZumbraBannerEvent(AreaHeight(enemyArea),
                                                         AreaHeight(playerArea), SafeAreaY()));
}

void CardTableController::RenderPlaces() {
    EnableCards(false);
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->RenderPlaces());
    }
}

// The engine has already settled the game; this shows the result. The leftovers fly to the capture
// pile if the player takes them, otherwise to the height y = 0 at the background's x. They still
// belong to the board place afterwards, until PutCardsAway empties it.
void CardTableController::EndRound(const zumbra::rules::GameEnd& end) {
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
    // The leftovers share one set of orders, 104 to 108, which lifts them over the other cards
    // while they travel.
    for (const auto& object : boardCards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->SetDrawingOrders(CollectionOrders);
            card->SetSortingLayer("CardLayer");
        }
    }
    MirrorCounters(places, Match().CurrentTable());
    RefreshScores(places);
    const float boardScale = board->InitCardScale();
    // The gathering point lies above zero here: a reference height of 3 at scale 0.5 gives y =
    // 0.55 × 3 × 0.5 = 0.825.
    const engine::Vector2 collection{x,
                                     0.55F * ReferenceCardSize(exampleCard.Get()).y * boardScale};
    StartRoutine(animations->MakeCollectionMove(boardCards, collection, target));
}

// Hides the whole deck, not just the collected cards. The shuffle sound is raised even without an
// animation controller.
void CardTableController::MakeCollectionMoveCallback() {
    if (auto* animations = animationController.Get()) {
        StartRoutine(animations->HideCards(cards));
    }
    Raise(EventManagement::GameEvents::PlaySfxEvent(Marrowgate::Enums::SfxType::CardShuffle));
}

// deckCards is filled first, so GetDeckCards returns the deck in slot order even when a missing
// board makes this return false.
bool CardTableController::PutCardsAway() {
    deckCards = cards;
    for (const auto& object : cards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->Owner().Transform().SetLocalScale({1.0F, 1.0F, 0.0F});
            card->SetDrawingOrders(Brontix::FaceUpOrders);
        }
    }
    Place_Controller* board = Place(BoardPlace);
    if (board == nullptr) {
        return false;
    }
    board->RemoveAllCards();
    return true;
}

// The totals come from the places, not from the engine, so the places have to be up to date before
// this is read. A missing place counts as 0.
std::pair<int, int> CardTableController::Totals() const {
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    return {hand != nullptr ? hand->TotalScore : 0, enemy != nullptr ? enemy->TotalScore : 0};
}

// Totals of 12 and 9 are shown as "12 : 9" and count as a win; equal totals do not, since the
// comparison is strict. As with the banner, the popup is shown before the event that fills it.
void CardTableController::ShowFinishForm(const std::string& opponentName) {
    const auto [mine, theirs] = Totals();
    const Place_Controller* board = Place(BoardPlace);
    const float boardY = board != nullptr ? board->Owner().Transform().Position().y : 0.0F;
    Raise(EventManagement::ShowPopupOutOfQueueEvent("PopupFinishForm"));
    Raise(EventManagement::GameEvents::SetFinishFormEvent(
        opponentName, std::to_string(mine) + " : " + std::to_string(theirs), boardY, mine > theirs,
        AreaHeight(enemyArea), AreaHeight(playerArea), SafeAreaY()));
}

void CardTableController::ShowAdCountdownView() {
    // The qualified name is needed: the bare one would find this member, which takes no argument,
    // instead of the free function.
    Marrowgate::Controllers::ShowAdCountdownView(*this);
}

// A missing area counts as height 0, so the popups can still be placed.
float CardTableController::AreaHeight(const engine::Handle<engine::ui::RectTransform>& area) const {
    const engine::ui::RectTransform* rect = area.Get();
    return rect != nullptr ? rect->Size().y : 0.0F;
}

float CardTableController::SafeAreaY() const {
    const Marrowgate::Helpers::SafeArea* area = safeArea.Get();
    return area != nullptr ? area->SafeAreaPositionY : 0.0F;
}

}  // namespace Marrowgate::Controllers
