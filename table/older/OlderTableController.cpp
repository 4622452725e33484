/*
 * Carries a move from the player's taps or the opponent's choice through the rules engine to the
 * places, counters and animations of the older table. SelectCard builds up selectedCards;
 * DirectCardClicked and StackClicked turn a tap into a move, and PlayOpponentMove does so for the
 * other side. The places change after the engine has accepted a move, and FollowStep passes its
 * next step to the subclass's hooks or to endRound. selectedCards is shared by these paths and
 * outlives a capture, because the animation is started with it afterwards.
 */
#include "table/older/OlderTableController.h"

#include <algorithm>

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/ui/OlderLayout.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/CardController.h"
#include "table/older/FinishFormController.h"
#include "table/older/GameOverviewController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Selection.h"
#include "table/rules/Table.h"
#include "table/scene/CardTableBuilder.h"
#include "table/scene/TableMirror.h"

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::EventManagement::EventManager;
using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::Side;
using namespace Marrowgate::Controllers::TableMirror;
// Drawing orders of the board's last cards while they are collected, above everything.
constexpr Brontix::CardDrawingOrders CollectionOrders{108, 107, 106, 105, 104};

void PlaySfx(engine::Runtime& runtime, Marrowgate::Enums::SfxType type) {
    runtime.Get<EventManager>().Raise(Marrowgate::EventManagement::GameEvents::PlaySfxEvent(type));
}

}  // namespace

OlderTableController::OlderTableController() : cards(Card::Count) {}

// The engine is built on *random_, so the generator is created first. random_ is also declared
// before engine_, so on destruction the engine goes first. Calling this again replaces the engine,
// and callbacks set on the old one are not carried over.
void OlderTableController::MakeEngine(zumbra::rules::MatchOptions options) {
    random_ = std::make_unique<Marrowgate::Controllers::RuntimeRandom>(GetRuntime().Rng());
    engine_ = std::make_unique<zumbra::rules::MatchEngine>(*random_, options);
}

Place_Controller* OlderTableController::Place(std::size_t index) const {
    return PlaceOf(places, index);
}

engine::GameObject* OlderTableController::CardObject(Card card) const {
    return ObjectOf(cards, card).Get();
}

CardList OlderTableController::RulesCards(const CardObjects& objects) const {
    return Marrowgate::Controllers::TableMirror::RulesCards(objects);
}

engine::Vector2 OlderTableController::Size(const Object& object) const {
    return Marrowgate::UI::DrawnSize(object.Get());
}

engine::Vector2 OlderTableController::Centre(const Object& object) const {
    const engine::Vector3 at = Marrowgate::UI::CentreOf(object.Get());
    return {at.x, at.y};
}

// Fills the card slots and passes them to input_ with the places in the order player, board,
// enemy. The places array must be set before this, since Place reads it at once.
void OlderTableController::setCards(engine::GameObject& cardsRoot) {
    cards = Marrowgate::Controllers::CardSlots(cardsRoot);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void OlderTableController::setCardValues() {
    SetCardValues(cards, *this);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

engine::Vector2 OlderTableController::ReferenceCardSize() const {
    return Size(exampleCard);
}

// The height rule comes first and the width rule can only lower it. For a table of 1000 by 1600, a
// bar 80 high and a card of 150 by 200, height gives (480 - 80) / 200 = 2.0; that card would be
// 300 wide, over the limit of 250, so the result is 250 / 150, about 1.67.
std::optional<float> OlderTableController::CardScale() const {
    const engine::Vector2 card = ReferenceCardSize();
    const engine::Vector2 table = Size(background);
    // The negated comparison rejects NaN as well as zero and negative sizes; both sizes are
    // divisors below.
    if (!(card.x > 0.0F) || !(card.y > 0.0F)) {
        GetRuntime().Log().Error("Older table: the reference card \"" +
                                 (exampleCard ? exampleCard->Name() : std::string("<none>")) +
                                 "\" has no drawn size; the card scale stays");
        return std::nullopt;
    }
    float scale = (0.3F * table.y - Size(playerPlaceInformationBackground).y) / card.y;
    if (scale * card.x > 0.25F * table.x) {
        scale = 0.25F * table.x / card.x;
    }
    return scale;
}

// Each place gets the common scale times its own factor, indexed like places. Without a scale the
// places keep the one they have, but their selectable flags are still set.
void OlderTableController::SetCardScales() {
    const std::optional<float> scale = CardScale();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            if (scale) {
                place->SetInitCardScale(*scale *
                                        Marrowgate::Helpers::StaticValues::CardScaleFactor()[i]);
            }
            place->SetIsSelectable(Marrowgate::Helpers::StaticValues::PlacesSelectable()[i]);
        }
    }
}

// Reads the drawn pictures, so they need their final sizes first. Run it after SetCardScales,
// because the enemy pile's height uses that place's card scale.
void OlderTableController::SetPileCentres() {
    ResizePlaces(places);
    const engine::Vector2 table = Size(background);
    if (Place_Controller* hand = Place(PlayerPlace)) {
        // The hand is centred between x = 0 and the stack's left edge: a stack centred at 900 and
        // 200 wide starts at 800, so the middle is 400.
        hand->SetCardsXMiddle((Centre(stack).x - Size(stack).x / 2.0F) / 2.0F);
        hand->SetCardsYMiddle(Centre(stack).y);
    }
    if (Place_Controller* board = Place(BoardPlace)) {
        board->SetCardsXMiddle(table.x / 2.0F);
        board->SetCardsYMiddle(0.55F * table.y);
    }
    if (Place_Controller* enemy = Place(EnemyPlace)) {
        // The back arrow's width is the left limit of the free strip. With a = 100 and left = 700
        // the middle is 100 + 600 / 2 = 400.
        const float a = Size(backArrow).x;
        const float left = Centre(gameOverviewBackground).x - Size(gameOverviewBackground).x / 2.0F;
        enemy->SetCardsXMiddle(a + (left - a) / 2.0F);
        enemy->SetCardsYMiddle(Centre(gameOverviewBackground).y +
                               ReferenceCardSize().y * enemy->CardScale() * 0.2F);
    }
}

// A card centred here leaves a gap of 0.05 of its height to the bar. For a bar centred at 50 and
// 100 high and a card 200 high at scale 1.0, y is 50 + 50 + 110 = 210. Without a board place the
// scale counts as 1.0.
engine::Vector2 OlderTableController::CollectionPoint() const {
    const Place_Controller* board = Place(BoardPlace);
    const float b = board != nullptr ? board->InitCardScale() : 1.0F;
    const engine::Vector2 bar = Centre(playerPlaceInformationBackground);
    return {Size(background).x / 2.0F, bar.y + Size(playerPlaceInformationBackground).y / 2.0F +
                                           ReferenceCardSize().y * b * 0.55F};
}

engine::Vector2 OlderTableController::StackPosition() const {
    return Centre(stack);
}

// Uses a quarter of a card height where CollectionPoint uses 0.55, so a card centred here overlaps
// the bar by a quarter of its height. A bar centred at 1500 and 100 high with a card 200 high at
// scale 1.0 gives 1500 - 50 - 50 = 1400.
engine::Vector2 OlderTableController::ComputerPileTarget() const {
    const Place_Controller* board = Place(BoardPlace);
    const float b = board != nullptr ? board->InitCardScale() : 1.0F;
    const engine::Vector2 bar = Centre(enemyPlaceInformationBackground);
    return {Size(background).x / 2.0F, bar.y - Size(enemyPlaceInformationBackground).y / 2.0F -
                                           ReferenceCardSize().y * b * 0.25F};
}

// Rebuilds deckCards from scratch, so repeated calls add no duplicates; without an engine the deck
// ends up empty.
void OlderTableController::MirrorDeck() {
    deckCards.clear();
    if (engine_) {
        AppendObjects(cards, engine_->CurrentTable().deckCards, deckCards);
    }
}

void OlderTableController::MirrorTable() {
    if (!engine_) {
        return;
    }
    // Places are emptied before PlaceTable fills them, otherwise cards of the previous position
    // would stay beside the new ones.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            place->RemoveAllCards();
        }
    }
    PlaceTable(cards, places, engine_->CurrentTable());
    MirrorDeck();
}

void OlderTableController::MirrorCounters() {
    if (!engine_) {
        return;
    }
    Marrowgate::Controllers::TableMirror::MirrorCounters(places, engine_->CurrentTable());
    highlightWinningScoreIcons();
}

void OlderTableController::highlightWinningScoreIcons() {
    RefreshScores(places);
}

void OlderTableController::EnableCards(bool val) {
    input_.EnableCards(val);
}

// PressCard decides from the current selection, the pressed card and the hand; this method applies
// its answer to the pictures and does not call the engine, so no move is made here. Presses
// outside the player's turn, or on cards in neither the hand nor the board, are ignored.
void OlderTableController::SelectCard(engine::GameObject& card) {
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
    auto controllerOf = [this](Card c) {
        engine::GameObject* object = CardObject(c);
        return object != nullptr ? object->GetComponent<Brontix::CardController>() : nullptr;
    };
    for (const Card c : step.deselected) {
        if (auto* controller = controllerOf(c)) {
            controller->Select(false);
        }
    }
    if (step.newlySelected) {
        if (auto* controller = controllerOf(*step.newlySelected)) {
            controller->Select(true);
        }
    }
    for (const Card c : step.retract) {
        if (auto* controller = controllerOf(c)) {
            StartRoutine(controller->ShowDirectCard(false, false));
        }
    }
    if (step.slideOut) {
        if (auto* controller = controllerOf(*step.slideOut)) {
            StartRoutine(controller->ShowDirectCard(true, false));
        }
    }
    // Rebuilt from the rules' answer instead of edited, so the list keeps the order the rules
    // give.
    selectedCards.clear();
    for (const Card c : step.selected) {
        selectedCards.push_back(CardObject(c));
    }
    ShowCaptureGlow(stack.Get(), step.capturePileGlows);
}

// Plays a hand card to the board without taking anything: the engine gets an empty list of board
// cards. The engine is asked after the other checks, because its acceptance changes the match; a
// refusal leaves the pictures as they were. iMadeLastMove is not touched, since this path is not a
// capture.
void OlderTableController::DirectCardClicked(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    Brontix::CardController* controller = card.GetComponent<Brontix::CardController>();
    Animation_Controller* animations = animation_Controller.Get();
    if (hand == nullptr || board == nullptr || controller == nullptr || animations == nullptr ||
        !engine_ || !myTurn || !TakesMoves() || !hand->Holds(card) || input_.MoveInFlight()) {
        return;
    }
    const auto rules = controller->RulesCard();
    if (!rules || !engine_->Play(Side::Player, *rules, {}).Ok()) {
        return;
    }
    // The guard closes as soon as the engine has accepted, so a second tap fails the MoveInFlight
    // check above.
    input_.BeginMove();
    hand->RemoveCard(card);
    board->AddCard(card);
    OwnMovePlayed(zumbra::rules::Move{*rules, {}});
    // A direct play drops any selection the player had started, marks and list alike, so none of
    // it carries over into the next press.
    for (const auto& selected : selectedCards) {
        if (Brontix::CardController* other = CardOf(selected)) {
            other->Select(false);
        }
    }
    selectedCards.clear();
    controller->Select(false);
    ShowCaptureGlow(stack.Get(), false);
    StartRoutine(controller->ShowDirectCard(false, true));
    StartRoutine(animations->showDirectCardMove(card));
}

void OlderTableController::ScoreCapture() {
    RemoveFromPlaces(places, selectedCards);
    MirrorCounters();
}

// A table 1000 wide and a banner 500 wide give 0.75 * 1000 / 500 = 1.5. The negated comparison
// turns away zero and NaN before the division.
std::optional<float> OlderTableController::SweepBannerScale() const {
    const float width = Size(zumbraBanner).x;
    if (!(width > 0.0F)) {
        return std::nullopt;
    }
    return 0.75F * Size(background).x / width;
}

void OlderTableController::ShowSweep() {
    engine::GameObject* banner = zumbraBanner.Get();
    Animation_Controller* animations = animation_Controller.Get();
    const std::optional<float> scale = SweepBannerScale();
    if (banner == nullptr || animations == nullptr || !scale) {
        GetRuntime().Log().Error("Older table: the sweep banner has no drawn size; not shown");
        return;
    }
    StartRoutine(animations->showZumbraBanner(*banner, *scale));
}

// Turns the selection into a capture through three gates: it must have the shape of a capture, the
// engine must build a move from it, and the engine must accept that move. The places do not change
// until the last has passed. Unlike DirectCardClicked it leaves selectedCards filled.
void OlderTableController::StackClicked() {
    Place_Controller* hand = Place(PlayerPlace);
    Animation_Controller* animations = animation_Controller.Get();
    if (hand == nullptr || animations == nullptr || !engine_ || !myTurn || !TakesMoves() ||
        input_.MoveInFlight()) {
        return;
    }
    const CardList tapped = RulesCards(selectedCards);
    if (!zumbra::rules::IsCaptureSelection(tapped, hand->RulesCards())) {
        return;
    }
    const std::optional<zumbra::rules::Move> move = engine_->MoveFromCards(Side::Player, tapped);
    if (!move) {
        return;
    }
    const zumbra::rules::MoveOutcome outcome = engine_->Play(Side::Player, *move);
    if (!outcome.Ok()) {
        return;
    }
    input_.BeginMove();
    // The capture is ordered while the hand still holds the played card; ScoreCapture then takes
    // the selected cards off the places.
    OrderCapture(selectedCards, *hand, false);
    ScoreCapture();
    ShowCaptureGlow(stack.Get(), false);
    iMadeLastMove = true;
    if (outcome.sweep) {
        ShowSweep();
    }
    OwnMovePlayed(*move);
    StartRoutine(
        animations->showNormalMove(selectedCards, CollectionPoint(), StackPosition(), myTurn));
}

void OlderTableController::MoveDealerCoinFinished() {
    renderPlaces();
}

void OlderTableController::renderPlaces() {
    EnableCards(false);
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->renderPlaces());
    }
}

// Sends the cards left on the board to the side the engine names as taker; any taker other than
// the player means the opponent's pile. PutCardsAway, not this method, empties the places.
void OlderTableController::endRound(const zumbra::rules::GameEnd& end) {
    Place_Controller* board = Place(BoardPlace);
    Animation_Controller* animations = animation_Controller.Get();
    if (board == nullptr || animations == nullptr) {
        return;
    }
    const CardObjects boardCards = board->Cards();
    for (const auto& object : boardCards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->SetDrawingOrders(CollectionOrders);
            card->SetSortingLayer("CardLayer");
        }
    }
    MirrorCounters();
    const engine::Vector2 target =
        end.taker == Side::Player ? StackPosition() : ComputerPileTarget();
    StartRoutine(animations->makeCollectionMove(boardCards, CollectionPoint(), target));
}

// The two turn steps share one case and differ in the flag passed to TurnGiven. GameDealt and
// DealNeeded do not belong after a move, so they are logged. The header is refreshed after the
// hooks have run, whatever the step was.
void OlderTableController::FollowStep(const zumbra::rules::AdvanceResult& next) {
    switch (next.next) {
        case zumbra::rules::Next::PlayerTurn:
        case zumbra::rules::Next::OpponentTurn:
            TurnGiven(next.next == zumbra::rules::Next::PlayerTurn);
            break;
        case zumbra::rules::Next::RoundDealt:
            distributeNewCards();
            break;
        case zumbra::rules::Next::GameOver:
            endRound(next.end);
            break;
        case zumbra::rules::Next::MatchOver:
            finishGame(true);
            break;
        case zumbra::rules::Next::GameDealt:
        case zumbra::rules::Next::DealNeeded:
            LogUnexpectedStep(next.next);
            break;
    }
    if (Brontix::GameOverviewController* header = Header()) {
        header->UpdateGameOverview();
    }
}

// True tells the caller that a new game lies on the places and may be announced; false tells it to
// stop, because the match is over or the step was unexpected.
bool OlderTableController::TakeNewGame(const zumbra::rules::AdvanceResult& next) {
    if (next.next == zumbra::rules::Next::MatchOver) {
        finishGame(true);
        return false;
    }
    if (next.next != zumbra::rules::Next::GameDealt) {
        LogUnexpectedStep(next.next);
        return false;
    }
    MirrorNewGame();
    return true;
}

void OlderTableController::MirrorNewGame() {
    MirrorCounters();
    MirrorTable();
    ResizePlaces(places);
}

void OlderTableController::AnnounceNewGame() {
    if (Brontix::GameOverviewController* header = Header()) {
        header->UpdateGameOverview();
        header->NextRound();
    }
}

void OlderTableController::LogUnexpectedStep(zumbra::rules::Next step) {
    GetRuntime().Log().Error(std::string(LogName()) + ": unexpected step " +
                             zumbra::rules::ToString(step));
}

void OlderTableController::MakeCollectionMoveCallback() {
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->hideCards(cards));
    }
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::CardShuffle);
}

void OlderTableController::ShowAdCountdownView() {
    Marrowgate::Controllers::ShowAdCountdownView(*this);
}

// Adds to the places instead of rebuilding them, so board cards stay where they are. Without an
// engine the deal is empty and no card is added, though the places are still resized.
void OlderTableController::MirrorRoundDeal() {
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    const zumbra::rules::Deal deal = engine_ ? engine_->LastDeal() : zumbra::rules::Deal{};
    const std::array<std::pair<std::size_t, const CardList*>, 2> hands{
        {{PlayerPlace, &deal.playerCards}, {EnemyPlace, &deal.enemyCards}}};
    for (const auto& [side, dealt] : hands) {
        Place_Controller* place = Place(side);
        for (const Card card : *dealt) {
            if (engine::GameObject* object = CardObject(card); object != nullptr && place) {
                place->AddCard(*object);
            }
        }
        if (place != nullptr) {
            place->ResizeCards();
        }
    }
    MirrorDeck();
}

void OlderTableController::PutCardsAway() {
    // deckCards lists every card for the moment; MirrorDeck replaces it when the next game is put
    // on the table.
    deckCards = cards;
    for (const auto& object : cards) {
        if (Brontix::CardController* card = CardOf(object)) {
            card->Owner().Transform().SetLocalScale({1.0F, 1.0F, 0.0F});
            card->SetDrawingOrders(Brontix::FaceUpOrders);
        }
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            place->RemoveAllCards();
        }
    }
}

// The number of cards decides the kind of move: one is laid on the board, two or more are a
// capture. A missing table part, an empty selection and cards that form no move come back as
// NoSuchHandCard before the engine is asked to play.
zumbra::rules::MoveOutcome OlderTableController::PlayOpponentMove() {
    Place_Controller* board = Place(BoardPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    Animation_Controller* animations = animation_Controller.Get();
    const CardList chosen = RulesCards(selectedCards);
    if (board == nullptr || enemy == nullptr || animations == nullptr || !engine_ ||
        chosen.empty()) {
        return zumbra::rules::MoveOutcome{zumbra::rules::MoveError::NoSuchHandCard, false, false};
    }
    const std::optional<zumbra::rules::Move> move =
        chosen.size() > 1 ? engine_->MoveFromCards(Side::Opponent, chosen)
                          : std::optional<zumbra::rules::Move>{};
    if (chosen.size() > 1 && !move) {
        return zumbra::rules::MoveOutcome{zumbra::rules::MoveError::NoSuchHandCard, false, false};
    }
    const zumbra::rules::MoveOutcome outcome =
        move ? engine_->Play(Side::Opponent, *move)
             : engine_->Play(Side::Opponent, chosen.front(), {});
    if (!outcome.Ok()) {
        return outcome;
    }
    if (outcome.capture) {
        OrderCapture(selectedCards, *enemy, true);
        ScoreCapture();
        iMadeLastMove = false;
        if (outcome.sweep) {
            ShowSweep();
        }
        StartRoutine(animations->showNormalMove(selectedCards, CollectionPoint(),
                                                ComputerPileTarget(), myTurn));
        return outcome;
    }
    engine::GameObject* card = selectedCards.front().Get();
    enemy->RemoveCard(*card);
    board->AddCard(*card);
    StartRoutine(animations->showDirectCardMove(*card));
    return outcome;
}

// Finds the buttons by position: the background's parent is the group, its child 3 holds the
// buttons, and children 0 and 1 of that are back and rematch. Equal totals count as a loss, so 11
// to 11 ends in SetLose.
void OlderTableController::ShowFinishForm(const std::string& enemyName, int mine, int theirs,
                                          bool firstTime) {
    if (auto* form = finishForm_Controller.Get()) {
        form->SetEnemyName(enemyName);
        form->SetPoints(mine, theirs);
        if (mine > theirs) {
            form->SetWin();
        } else {
            form->SetLose();
        }
    }
    engine::GameObject* group = finishFormBackground ? finishFormBackground->Parent() : nullptr;
    engine::GameObject* buttons = group != nullptr ? group->Child(3) : nullptr;
    const std::array<void (OlderTableController::*)(), 2> handlers{
        &OlderTableController::finishFormBackButtonClicked,
        &OlderTableController::finishFormRematchButtonClicked};
    for (std::size_t i = 0; buttons != nullptr && i < handlers.size(); ++i) {
        engine::GameObject* child = buttons->Child(i);
        if (auto* button = child != nullptr ? child->GetComponent<engine::ui::Button>() : nullptr) {
            // The listener holds a handle, not a raw this, so a click after the table is gone does
            // nothing.
            engine::Handle<OlderTableController> self(this);
            button->OnClickEvent().AddListener([self, handler = handlers[i]] {
                if (auto* table = self.Get()) {
                    (table->*handler)();
                }
            });
        }
    }
    if (auto* grey =
            finishFormGrey ? finishFormGrey->GetComponent<engine::SpriteRenderer>() : nullptr) {
        grey->SetEnabled(true);
    }
    // The back arrow stops taking touches once the form is up, which leaves the form's own buttons
    // as the way out.
    if (auto* box = backArrow ? backArrow->GetComponent<engine::HitBox>() : nullptr) {
        box->SetEnabled(false);
    }
    Animation_Controller* animations = animation_Controller.Get();
    if (animations != nullptr && group != nullptr) {
        StartRoutine(animations->showFinishForm(*group, firstTime));
    }
}
