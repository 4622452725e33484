#include "table/older/SinglePlayerGame_Controller.h"

#include <algorithm>

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/ui/OlderLayout.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/CardController.h"
#include "table/cards/DirectCardController.h"
#include "table/cards/StackController.h"
#include "table/older/FinishFormController.h"
#include "table/older/GameOverviewController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/MatchClock.h"
#include "table/rules/Selection.h"
#include "table/rules/Table.h"
#include "table/scene/CardTableBuilder.h"
#include "table/singleplayer/SinglePlayerComputerLogic_Controller.h"
#include "table/storage/SavedMatchStore.h"

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::Controllers::SavedMatchStore;
using Marrowgate::EventManagement::EventManager;
using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::Next;
using zumbra::rules::Side;

constexpr std::size_t PlayerPlace = 0;
constexpr std::size_t BoardPlace = 1;
constexpr std::size_t EnemyPlace = 2;
// Drawing orders of the board's last cards while they are collected, above everything.
constexpr Brontix::CardDrawingOrders CollectionOrders{108, 107, 106, 105, 104};

Brontix::CardController* CardOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* card = object.Get();
    return card != nullptr ? card->GetComponent<Brontix::CardController>() : nullptr;
}

void Raise(engine::Runtime& runtime, const Marrowgate::EventManagement::GameEvent& event) {
    runtime.Get<EventManager>().Raise(event);
}

void PlaySfx(engine::Runtime& runtime, Marrowgate::Enums::SfxType type) {
    Raise(runtime, Marrowgate::EventManagement::GameEvents::PlaySfxEvent(type));
}

const Marrowgate::Helpers::StaticTexts& Texts() {
    static const Marrowgate::Helpers::StaticTexts builtIn;
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    return values != nullptr ? static_cast<const Marrowgate::Helpers::StaticTexts&>(*values)
                             : builtIn;
}

// The hand card of a capture to the end (its pictures above the board cards), then the capture's
// order from there on: hand card first, board cards in the order selected.
void OrderCapture(CardObjects& selection, const Place_Controller& hand, bool restingFirst) {
    auto handCard = std::find_if(selection.begin(), selection.end(), [&hand](const auto& card) {
        return card.Get() != nullptr && hand.Holds(*card.Get());
    });
    const bool found = handCard != selection.end();
    if (found) {
        std::rotate(handCard, handCard + 1, selection.end());
    }
    int k = 0;
    for (const auto& object : selection) {
        if (Brontix::CardController* card = CardOf(object)) {
            if (restingFirst) {
                card->SetDrawingOrders(Brontix::FaceUpOrders);
            }
            card->RaiseDrawingOrders(4 + 5 * k);
            card->Select(false);
        }
        ++k;
    }
    if (!selection.empty() && found) {
        std::rotate(selection.begin(), selection.end() - 1, selection.end());
    }
}

void ShowStackGlow(const engine::Handle<engine::GameObject>& stack, bool glow) {
    if (auto* pile = stack ? stack->GetComponent<Brontix::StackController>() : nullptr) {
        pile->ShowStackGlow(glow);
    }
}

}  // namespace

SinglePlayerGame_Controller::SinglePlayerGame_Controller() : cards(Card::Count) {}

Place_Controller* SinglePlayerGame_Controller::Place(std::size_t index) const {
    engine::GameObject* place = index < places.size() ? places[index].Get() : nullptr;
    return place != nullptr ? place->GetComponent<Place_Controller>() : nullptr;
}

engine::GameObject* SinglePlayerGame_Controller::CardObject(Card card) const {
    const auto slot = static_cast<std::size_t>(card.DeckNumber());
    return slot < cards.size() ? cards[slot].Get() : nullptr;
}

CardList SinglePlayerGame_Controller::RulesCards(const CardObjects& objects) const {
    CardList list;
    for (const auto& object : objects) {
        if (const Brontix::CardController* card = CardOf(object)) {
            if (const auto rules = card->RulesCard()) {
                list.push_back(*rules);
            }
        }
    }
    return list;
}

engine::Vector2 SinglePlayerGame_Controller::Size(const Object& object) const {
    return Marrowgate::UI::DrawnSize(object.Get());
}

engine::Vector2 SinglePlayerGame_Controller::Centre(const Object& object) const {
    const engine::Vector3 at = Marrowgate::UI::CentreOf(object.Get());
    return {at.x, at.y};
}

void SinglePlayerGame_Controller::setCards(engine::GameObject& cardsRoot) {
    cards = Marrowgate::Controllers::CardSlots(cardsRoot);
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void SinglePlayerGame_Controller::setCardValues() {
    for (std::size_t k = 0; k < cards.size(); ++k) {
        Brontix::CardController* card = CardOf(cards[k]);
        if (card == nullptr) {
            continue;
        }
        card->Value = static_cast<int>(k % 10) + 1;
        card->Category = static_cast<int>(k / 10);
        card->playerGameController = *this;
        if (engine::GameObject* tab = card->Owner().Child(1)) {
            if (auto* direct = tab->GetComponent<Brontix::DirectCardController>()) {
                direct->playerGameController = *this;
            }
        }
    }
    input_.SetCards(cards);
    input_.SetPlaces({Place(PlayerPlace), Place(BoardPlace), Place(EnemyPlace)});
}

void SinglePlayerGame_Controller::PrepareEngine() {
    random_ = std::make_unique<Marrowgate::Controllers::RuntimeRandom>(GetRuntime().Rng());
    engine_ = std::make_unique<zumbra::rules::MatchEngine>(*random_);
    engine::Handle<SinglePlayerGame_Controller> self(this);
    engine_->OnSave([self](const zumbra::rules::MatchState& state) {
        if (auto* table = self.Get()) {
            table->Save(state);
        }
    });
    // The older menu's banner would cover the lower quarter of the player's hand.
    Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::HideBannerEvent());
}

void SinglePlayerGame_Controller::Save(const zumbra::rules::MatchState& state) {
    zumbra::rules::MatchState saved = state;
    saved.secondsPlayed = secondsPlayed;
    SavedMatchStore(GetRuntime()).SaveGame(saved);
}

engine::Vector2 SinglePlayerGame_Controller::ReferenceCardSize() const {
    return Size(exampleCard);
}

std::optional<float> SinglePlayerGame_Controller::CardScale() const {
    const engine::Vector2 card = ReferenceCardSize();
    const engine::Vector2 table = Size(background);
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

void SinglePlayerGame_Controller::SetCardScales() {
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

void SinglePlayerGame_Controller::SetPileCentres() {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            place->ResizeCards();
        }
    }
    const engine::Vector2 table = Size(background);
    if (Place_Controller* hand = Place(PlayerPlace)) {
        hand->SetCardsXMiddle((Centre(stack).x - Size(stack).x / 2.0F) / 2.0F);
        hand->SetCardsYMiddle(Centre(stack).y);
    }
    if (Place_Controller* board = Place(BoardPlace)) {
        board->SetCardsXMiddle(table.x / 2.0F);
        board->SetCardsYMiddle(0.55F * table.y);
    }
    if (Place_Controller* enemy = Place(EnemyPlace)) {
        const float a = Size(backArrow).x;
        const float left = Centre(gameOverviewBackground).x - Size(gameOverviewBackground).x / 2.0F;
        enemy->SetCardsXMiddle(a + (left - a) / 2.0F);
        enemy->SetCardsYMiddle(Centre(gameOverviewBackground).y +
                               ReferenceCardSize().y * enemy->CardScale() * 0.2F);
    }
}

engine::Vector2 SinglePlayerGame_Controller::CollectionPoint() const {
    const Place_Controller* board = Place(BoardPlace);
    const float b = board != nullptr ? board->InitCardScale() : 1.0F;
    const engine::Vector2 bar = Centre(playerPlaceInformationBackground);
    return {Size(background).x / 2.0F, bar.y + Size(playerPlaceInformationBackground).y / 2.0F +
                                           ReferenceCardSize().y * b * 0.55F};
}

engine::Vector2 SinglePlayerGame_Controller::StackPosition() const {
    return Centre(stack);
}

engine::Vector2 SinglePlayerGame_Controller::ComputerPileTarget() const {
    const Place_Controller* board = Place(BoardPlace);
    const float b = board != nullptr ? board->InitCardScale() : 1.0F;
    const engine::Vector2 bar = Centre(enemyPlaceInformationBackground);
    return {Size(background).x / 2.0F, bar.y - Size(enemyPlaceInformationBackground).y / 2.0F -
                                           ReferenceCardSize().y * b * 0.25F};
}

void SinglePlayerGame_Controller::MirrorDeck() {
    deckCards.clear();
    for (const Card card : engine_->CurrentTable().deckCards) {
        deckCards.push_back(CardObject(card));
    }
}

void SinglePlayerGame_Controller::MirrorTable() {
    const zumbra::rules::Table& table = engine_->CurrentTable();
    const std::array<const CardList*, 3> piles{&table.playerCards, &table.boardCards,
                                               &table.enemyCards};
    for (std::size_t i = 0; i < piles.size(); ++i) {
        Place_Controller* place = Place(i);
        if (place == nullptr) {
            continue;
        }
        place->RemoveAllCards();
        for (const Card card : *piles[i]) {
            if (engine::GameObject* object = CardObject(card)) {
                place->AddCard(*object);
            }
        }
    }
    MirrorDeck();
}

void SinglePlayerGame_Controller::MirrorCounters() {
    const zumbra::rules::Table& table = engine_->CurrentTable();
    if (Place_Controller* hand = Place(PlayerPlace)) {
        hand->SetCounters(table.playerScores);
    }
    if (Place_Controller* enemy = Place(EnemyPlace)) {
        enemy->SetCounters(table.enemyScores);
    }
    highlightWinningScoreIcons();
}

void SinglePlayerGame_Controller::highlightWinningScoreIcons() {
    for (std::size_t side : {PlayerPlace, EnemyPlace}) {
        if (Place_Controller* place = Place(side)) {
            place->UpdateScoreLabels();
            const zumbra::rules::ScoreHighlights lit =
                zumbra::rules::HighlightsOf(place->Counters());
            place->HighlightZumbraScore(lit.zumbra);
            place->HighlightSevenScore(lit.seven);
            place->HighlightCoinScore(lit.coin);
            place->HighlightCardsScore(lit.cards);
            place->HighlightCoinSevenScore(lit.coinSeven);
        }
    }
}

void SinglePlayerGame_Controller::StartClock(int seconds) {
    secondsPlayed = seconds;
    StartRoutine(CountSeconds(this));
}

engine::Routine SinglePlayerGame_Controller::CountSeconds(
    engine::Handle<SinglePlayerGame_Controller> self) {
    while (true) {
        co_await engine::WaitGameSeconds(ClockTickSeconds);
        SinglePlayerGame_Controller* table = self.Get();
        if (table == nullptr) {
            co_return;
        }
        const auto* form = table->finishForm_Controller.Get();
        const bool last = form != nullptr && form->IsShown();
        ++table->secondsPlayed;
        if (table->engine_) {
            table->engine_->SetSecondsPlayed(table->secondsPlayed);
        }
        engine::GameObject* label = table->timeLabel.Get();
        if (auto* text = label != nullptr ? label->GetComponent<engine::ui::Label>() : nullptr) {
            text->SetText(Texts().GetTimeString() + getTimeBySecons(table->secondsPlayed));
        }
        SavedMatchStore(table->GetRuntime()).ReplaceSecondsPlayed(table->secondsPlayed);
        if (last) {
            co_return;
        }
    }
}

std::string SinglePlayerGame_Controller::getTimeBySecons(int seconds) {
    return zumbra::rules::GetTimeBySecons(seconds);
}

void SinglePlayerGame_Controller::startNewGame() {
    // No card takes touches before the turn engine's first decision.
    input_.BeginMove();
    PrepareEngine();
    StartClock(0);
    setCardValues();
    SetCardScales();
    engine_->StartNewMatch();
    MirrorTable();
    MirrorCounters();
    SetPileCentres();
    iMadeLastMove = false;
    myTurn = engine_->Mover() == Side::Player;
    auto* header = gameOverview_Controller.Get();
    if (header != nullptr) {
        header->UpdateGameOverview();
    }
    auto* animations = animation_Controller.Get();
    if (animations == nullptr) {
        GetRuntime().Log().Error("Older table: no animation controller; the match cannot start");
        return;
    }
    if (header != nullptr && header->AnnouncementBanner() != nullptr) {
        StartRoutine(animations->ShowAnnouncementBanner(*header->AnnouncementBanner()));
    }
    StartRoutine(animations->showDealerCoin());
}

void SinglePlayerGame_Controller::loadGame() {
    std::optional<zumbra::rules::MatchState> saved = SavedMatchStore(GetRuntime()).LoadGame();
    if (!saved) {
        startNewGame();
        return;
    }
    PrepareEngine();
    if (auto refused = engine_->Resume(*saved)) {
        GetRuntime().Log().Error("Older table: the saved match cannot be resumed (" + *refused +
                                 "); a new match starts");
        SavedMatchStore(GetRuntime()).DeleteSavedMatch();
        startNewGame();
        return;
    }
    input_.BeginMove();
    StartClock(saved->secondsPlayed);
    engine_->SetSecondsPlayed(saved->secondsPlayed);
    MirrorCounters();
    iMadeLastMove = saved->table.lastCapturer == Side::Player;
    if (!saved->finished) {
        setCardValues();
        SetCardScales();
        MirrorTable();
        SetPileCentres();
    }
    myTurn = saved->turn;
    auto* header = gameOverview_Controller.Get();
    if (header != nullptr) {
        header->Game = saved->game;
        header->UpdateGameOverview();
    }
    if (saved->finished) {
        if (header != nullptr) {
            header->HideAnnouncementBanner();
        }
        finishGame(false);
        return;
    }
    auto* animations = animation_Controller.Get();
    if (animations == nullptr) {
        GetRuntime().Log().Error("Older table: no animation controller; the match cannot go on");
        return;
    }
    const zumbra::rules::Table& table = engine_->CurrentTable();
    if (!table.playerCards.empty() && !table.enemyCards.empty() && header != nullptr &&
        header->AnnouncementBanner() != nullptr) {
        StartRoutine(animations->ShowAnnouncementBanner(*header->AnnouncementBanner()));
    }
    StartRoutine(animations->showDealerCoin());
}

void SinglePlayerGame_Controller::EnableCards(bool val) {
    input_.EnableCards(val);
}

void SinglePlayerGame_Controller::SelectCard(engine::GameObject& card) {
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
    selectedCards.clear();
    for (const Card c : step.selected) {
        selectedCards.push_back(CardObject(c));
    }
    ShowStackGlow(stack, step.capturePileGlows);
}

void SinglePlayerGame_Controller::DirectCardClicked(engine::GameObject& card) {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* board = Place(BoardPlace);
    Brontix::CardController* controller = card.GetComponent<Brontix::CardController>();
    Animation_Controller* animations = animation_Controller.Get();
    if (hand == nullptr || board == nullptr || controller == nullptr || animations == nullptr ||
        !engine_ || !myTurn || !hand->Holds(card) || input_.MoveInFlight()) {
        return;
    }
    const auto rules = controller->RulesCard();
    if (!rules || !engine_->Play(Side::Player, *rules, {}).Ok()) {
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
    ShowStackGlow(stack, false);
    StartRoutine(controller->ShowDirectCard(false, true));
    StartRoutine(animations->showDirectCardMove(card));
}

void SinglePlayerGame_Controller::ScoreCapture(std::size_t side) {
    static_cast<void>(side);
    for (const auto& object : selectedCards) {
        engine::GameObject* card = object.Get();
        for (std::size_t p = 0; card != nullptr && p < places.size(); ++p) {
            if (Place_Controller* place = Place(p); place != nullptr && place->Holds(*card)) {
                place->RemoveCard(*card);
            }
        }
    }
    MirrorCounters();
}

std::optional<float> SinglePlayerGame_Controller::SweepBannerScale() const {
    const float width = Size(zumbraBanner).x;
    if (!(width > 0.0F)) {
        return std::nullopt;
    }
    return 0.75F * Size(background).x / width;
}

void SinglePlayerGame_Controller::ShowSweep() {
    engine::GameObject* banner = zumbraBanner.Get();
    Animation_Controller* animations = animation_Controller.Get();
    const std::optional<float> scale = SweepBannerScale();
    if (banner == nullptr || animations == nullptr || !scale) {
        GetRuntime().Log().Error("Older table: the sweep banner has no drawn size; not shown");
        return;
    }
    StartRoutine(animations->showZumbraBanner(*banner, *scale));
}

void SinglePlayerGame_Controller::StackClicked() {
    Place_Controller* hand = Place(PlayerPlace);
    Animation_Controller* animations = animation_Controller.Get();
    if (hand == nullptr || animations == nullptr || !engine_ || !myTurn || input_.MoveInFlight()) {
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
    OrderCapture(selectedCards, *hand, false);
    ScoreCapture(PlayerPlace);
    ShowStackGlow(stack, false);
    iMadeLastMove = true;
    if (outcome.sweep) {
        ShowSweep();
    }
    StartRoutine(
        animations->showNormalMove(selectedCards, CollectionPoint(), StackPosition(), myTurn));
}

engine::Routine SinglePlayerGame_Controller::MakeComputerMove(
    engine::Handle<SinglePlayerGame_Controller> self) {
    if (!self) {
        co_return;
    }
    self->EnableCards(false);
    co_await engine::WaitGameSeconds(ComputerMoveDelaySeconds);
    if (self) {
        self->makeComputerMove();
    }
}

void SinglePlayerGame_Controller::makeComputerMove() {
    Place_Controller* board = Place(BoardPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    SinglePlayerComputerLogic_Controller* computer = computer_logic.Get();
    Animation_Controller* animations = animation_Controller.Get();
    if (board == nullptr || enemy == nullptr || computer == nullptr || animations == nullptr ||
        !engine_) {
        GetRuntime().Log().Error("Older table: the computer's move lacks its table");
        return;
    }
    selectedCards = computer->createComputerMove(board->Cards(), enemy->Cards());
    const CardList chosen = RulesCards(selectedCards);
    if (chosen.empty()) {
        GetRuntime().Log().Error("Older table: the computer has no card to play");
        return;
    }
    const std::optional<zumbra::rules::Move> move =
        chosen.size() > 1 ? engine_->MoveFromCards(Side::Opponent, chosen)
                          : std::optional<zumbra::rules::Move>{};
    const zumbra::rules::MoveOutcome outcome =
        move ? engine_->Play(Side::Opponent, *move)
             : engine_->Play(Side::Opponent, chosen.front(), {});
    if (!outcome.Ok()) {
        GetRuntime().Log().Error("Older table: the engine refused the computer's move");
        return;
    }
    if (outcome.capture) {
        OrderCapture(selectedCards, *enemy, true);
        ScoreCapture(EnemyPlace);
        iMadeLastMove = false;
        if (outcome.sweep) {
            ShowSweep();
        }
        StartRoutine(animations->showNormalMove(selectedCards, CollectionPoint(),
                                                ComputerPileTarget(), myTurn));
        return;
    }
    engine::GameObject* card = selectedCards.front().Get();
    enemy->RemoveCard(*card);
    board->AddCard(*card);
    StartRoutine(animations->showDirectCardMove(*card));
}

void SinglePlayerGame_Controller::ShowDealerCoinFinished() {
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(myTurn));
    }
}

void SinglePlayerGame_Controller::MoveDealerCoinFinished() {
    renderPlaces();
}

void SinglePlayerGame_Controller::renderPlaces() {
    EnableCards(false);
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->renderPlaces());
    }
}

void SinglePlayerGame_Controller::NextRound() {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    Brontix::GameOverviewController* header = gameOverview_Controller.Get();
    if (hand == nullptr || enemy == nullptr || !engine_) {
        return;
    }
    GetRuntime().Log().Info("Next Round");
    if (hand->Cards().size() == 3 && enemy->Cards().size() == 3 && header != nullptr &&
        header->Game == 1 && header->Round == 1) {
        Marrowgate::Controllers::ScheduleAdCountdown(*this);
    }
    if (selectedCards.size() >= 2) {
        highlightWinningScoreIcons();
    }
    selectedCards.clear();
    const zumbra::rules::AdvanceResult next = engine_->Advance();
    switch (next.next) {
        case Next::PlayerTurn:
        case Next::OpponentTurn:
            init = false;
            myTurn = next.next == Next::PlayerTurn;
            if (myTurn) {
                input_.EndMove();
                EnableCards(true);
            } else {
                input_.BeginMove();
                StartRoutine(MakeComputerMove(this));
            }
            break;
        case Next::RoundDealt:
            distributeNewCards();
            break;
        case Next::GameOver:
            endRound(next.end);
            break;
        case Next::MatchOver:
            finishGame(true);
            break;
        case Next::GameDealt:
        case Next::DealNeeded:
            GetRuntime().Log().Error(std::string("Older table: unexpected step ") +
                                     zumbra::rules::ToString(next.next));
            break;
    }
    if (header != nullptr) {
        header->UpdateGameOverview();
    }
}

void SinglePlayerGame_Controller::distributeNewCards() {
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    const zumbra::rules::Deal deal = engine_->LastDeal();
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
    auto* adverts = admob_Controller.Get();
    if (myTurn && adverts != nullptr && adverts->IsAdShown()) {
        adverts->HideBanner();
    } else {
        GetRuntime().Log().Info("no ad being shown");
    }
    renderPlaces();
}

void SinglePlayerGame_Controller::endRound(const zumbra::rules::GameEnd& end) {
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

void SinglePlayerGame_Controller::MakeCollectionMoveCallback() {
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->hideCards(cards));
    }
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::CardShuffle);
}

void SinglePlayerGame_Controller::HideCardsCallback() {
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
    if (!engine_) {
        return;
    }
    const zumbra::rules::AdvanceResult next = engine_->Advance();
    if (next.next == Next::MatchOver) {
        finishGame(true);
        return;
    }
    if (next.next != Next::GameDealt) {
        GetRuntime().Log().Error(std::string("Older table: unexpected step ") +
                                 zumbra::rules::ToString(next.next));
        return;
    }
    MirrorCounters();
    MirrorTable();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = Place(i)) {
            place->ResizeCards();
        }
    }
    if (auto* header = gameOverview_Controller.Get()) {
        header->UpdateGameOverview();
        header->NextRound();
    }
    myTurn = engine_->Mover() == Side::Player;
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(!myTurn));
    }
}

void SinglePlayerGame_Controller::finishGame(bool firstTime) {
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    const int mine = hand != nullptr ? hand->TotalScore : 0;
    const int theirs = enemy != nullptr ? enemy->TotalScore : 0;
    const bool win = mine > theirs;
    if (firstTime) {
        SavedMatchStore(GetRuntime()).CreateStatistics(win, secondsPlayed);
    }
    if (auto* form = finishForm_Controller.Get()) {
        form->SetEnemyName(Texts().GetSinglePlayerEnemyNameString());
        form->SetPoints(mine, theirs);
        if (win) {
            form->SetWin();
        } else {
            form->SetLose();
        }
    }
    engine::GameObject* group = finishFormBackground ? finishFormBackground->Parent() : nullptr;
    engine::GameObject* buttons = group != nullptr ? group->Child(3) : nullptr;
    const std::array<void (SinglePlayerGame_Controller::*)(), 2> handlers{
        &SinglePlayerGame_Controller::finishFormBackButtonClicked,
        &SinglePlayerGame_Controller::finishFormRematchButtonClicked};
    for (std::size_t i = 0; buttons != nullptr && i < handlers.size(); ++i) {
        engine::GameObject* child = buttons->Child(i);
        if (auto* button = child != nullptr ? child->GetComponent<engine::ui::Button>() : nullptr) {
            engine::Handle<SinglePlayerGame_Controller> self(this);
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
    if (auto* box = backArrow ? backArrow->GetComponent<engine::HitBox>() : nullptr) {
        box->SetEnabled(false);
    }
    Animation_Controller* animations = animation_Controller.Get();
    if (animations != nullptr && group != nullptr) {
        StartRoutine(animations->showFinishForm(*group, firstTime));
    }
}

void SinglePlayerGame_Controller::ReturnToMenu() {
    engine::Runtime& runtime = GetRuntime();
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Older table")) {
        carrier->returnFromSinglePlayer = true;
    }
    PlaySfx(runtime, Marrowgate::Enums::SfxType::ButtonClick);
    runtime.Scenes().Load("MainMenu");
}

void SinglePlayerGame_Controller::finishFormBackButtonClicked() {
    SavedMatchStore(GetRuntime()).DeleteSavedMatch();
    ReturnToMenu();
}

void SinglePlayerGame_Controller::finishFormRematchButtonClicked() {
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::ButtonClick);
    SavedMatchStore(GetRuntime()).DeleteSavedMatch();
    GetRuntime().Scenes().Load("Game");
}

void SinglePlayerGame_Controller::ShowAdCountdownView() {
    Marrowgate::Controllers::ShowAdCountdownView(*this);
}

void SinglePlayerBackArrowController::Released() {
    engine::Runtime& runtime = GetRuntime();
    const auto* adverts = MainMenu_PersistantObject::Adverts(runtime, true);
    if (adverts != nullptr && adverts->IsShowing) {
        return;
    }
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Back arrow")) {
        carrier->returnFromSinglePlayer = true;
    }
    PlaySfx(runtime, Marrowgate::Enums::SfxType::ButtonClick);
    runtime.Scenes().Load("MainMenu");
}
