/*
 * Runs a match against the computer on the older table, from a new or saved match to the finish
 * form. startNewGame and loadGame build the engine, put its state on the table and start the
 * dealer coin. NextRound advances the engine, and TurnGiven then opens the player's input or
 * starts the delayed computer move; HideCardsCallback advances it between games. The table's own
 * secondsPlayed is the time that goes into the saves and the statistics.
 */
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
#include "table/older/ReturnToMainMenu.h"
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

// Positions in places; the base class uses the same index for each place's scale factor and
// selectable flag.
constexpr std::size_t PlayerPlace = 0;
constexpr std::size_t BoardPlace = 1;
constexpr std::size_t EnemyPlace = 2;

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

}  // namespace

// A new engine has no save callback yet, so the two are set up together. After a refused resume
// startNewGame runs this again, and the second engine replaces the first.
void SinglePlayerGame_Controller::PrepareEngine() {
    MakeEngine({});
    engine::Handle<SinglePlayerGame_Controller> self(this);
    MutableEngine()->OnSave([self](const zumbra::rules::MatchState& state) {
        if (auto* table = self.Get()) {
            table->Save(state);
        }
    });
    // The older menu's banner would cover the lower quarter of the player's hand.
    Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::HideBannerEvent());
}

// The state arrives read-only, so a copy takes the table's clock value before it is stored.
void SinglePlayerGame_Controller::Save(const zumbra::rules::MatchState& state) {
    zumbra::rules::MatchState saved = state;
    saved.secondsPlayed = secondsPlayed;
    SavedMatchStore(GetRuntime()).SaveGame(saved);
}

// Each call starts another counting routine, so a match should reach this once. loadGame keeps to
// that: when a save is missing or refused it returns after startNewGame, before its own
// StartClock.
void SinglePlayerGame_Controller::StartClock(int seconds) {
    secondsPlayed = seconds;
    StartRoutine(CountSeconds(this));
}

// Adds one per tick and passes the time to the engine, the label and the saved match. The table is
// looked up anew after every wait, as it may have gone meanwhile.
engine::Routine SinglePlayerGame_Controller::CountSeconds(
    engine::Handle<SinglePlayerGame_Controller> self) {
    while (true) {
        co_await engine::WaitGameSeconds(ClockTickSeconds);
        SinglePlayerGame_Controller* table = self.Get();
        if (table == nullptr) {
            co_return;
        }
        const auto* form = table->finishForm_Controller.Get();
        // The tick that finds the form shown is still counted and stored, then the loop ends: 120
        // becomes 121 and stays there.
        const bool last = form != nullptr && form->IsShown();
        ++table->secondsPlayed;
        if (table->MutableEngine()) {
            table->MutableEngine()->SetSecondsPlayed(table->secondsPlayed);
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

// Card scales are set before SetPileCentres because the enemy pile's height depends on them, and
// the match must be started before it can be mirrored. Without an animation controller the table
// is laid out but the move guard stays closed.
void SinglePlayerGame_Controller::startNewGame() {
    // No card takes touches before the turn engine's first decision.
    Input().BeginMove();
    PrepareEngine();
    StartClock(0);
    setCardValues();
    SetCardScales();
    MutableEngine()->StartNewMatch();
    MirrorTable();
    MirrorCounters();
    SetPileCentres();
    iMadeLastMove = false;
    myTurn = Engine()->Mover() == Side::Player;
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

// A finished match skips laying out the cards, yet still needs MirrorCounters, because finishGame
// reads its totals from the places. A refused match is deleted before the new one starts, so it is
// not tried again.
void SinglePlayerGame_Controller::loadGame() {
    std::optional<zumbra::rules::MatchState> saved = SavedMatchStore(GetRuntime()).LoadGame();
    if (!saved) {
        startNewGame();
        return;
    }
    PrepareEngine();
    if (auto refused = MutableEngine()->Resume(*saved)) {
        GetRuntime().Log().Error("Older table: the saved match cannot be resumed (" + *refused +
                                 "); a new match starts");
        SavedMatchStore(GetRuntime()).DeleteSavedMatch();
        startNewGame();
        return;
    }
    Input().BeginMove();
    StartClock(saved->secondsPlayed);
    MutableEngine()->SetSecondsPlayed(saved->secondsPlayed);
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
        // False keeps a match that was opened already finished out of the statistics, which
        // finishGame writes when a match first ends.
        finishGame(false);
        return;
    }
    auto* animations = animation_Controller.Get();
    if (animations == nullptr) {
        GetRuntime().Log().Error("Older table: no animation controller; the match cannot go on");
        return;
    }
    const zumbra::rules::Table& table = MutableEngine()->CurrentTable();
    if (!table.playerCards.empty() && !table.enemyCards.empty() && header != nullptr &&
        header->AnnouncementBanner() != nullptr) {
        StartRoutine(animations->ShowAnnouncementBanner(*header->AnnouncementBanner()));
    }
    StartRoutine(animations->showDealerCoin());
}

// The handle is checked on both sides of the wait, because the table can be destroyed during the
// delay. Input goes off before the delay starts.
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

// PlayOpponentMove reads the first chosen card as the hand card. An empty choice is caught here so
// the log can tell it apart from a refused move.
void SinglePlayerGame_Controller::makeComputerMove() {
    Place_Controller* board = Place(BoardPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    SinglePlayerComputerLogic_Controller* computer = computer_logic.Get();
    if (board == nullptr || enemy == nullptr || computer == nullptr || !Engine()) {
        GetRuntime().Log().Error("Older table: the computer's move lacks its table");
        return;
    }
    selectedCards = computer->createComputerMove(board->Cards(), enemy->Cards());
    if (RulesCards(selectedCards).empty()) {
        GetRuntime().Log().Error("Older table: the computer has no card to play");
        return;
    }
    if (!PlayOpponentMove().Ok()) {
        GetRuntime().Log().Error("Older table: the engine refused the computer's move");
    }
}

void SinglePlayerGame_Controller::ShowDealerCoinFinished() {
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(myTurn));
    }
}

void SinglePlayerGame_Controller::NextRound() {
    Place_Controller* hand = Place(PlayerPlace);
    Place_Controller* enemy = Place(EnemyPlace);
    Brontix::GameOverviewController* header = gameOverview_Controller.Get();
    zumbra::rules::MatchEngine* engine = MutableEngine();
    if (hand == nullptr || enemy == nullptr || engine == nullptr) {
        return;
    }
    GetRuntime().Log().Info("Next Round");
    // Must be checked before Advance, which may deal. A move takes one card from a hand, so 3 and
    // 3 become 2 and 3 and the test fails for the rest of the round.
    if (hand->Cards().size() == 3 && enemy->Cards().size() == 3 && header != nullptr &&
        header->Game == 1 && header->Round == 1) {
        Marrowgate::Controllers::ScheduleAdCountdown(*this);
    }
    // Two or more cards mean a capture; a direct play leaves none selected for the player and one
    // for the computer.
    if (selectedCards.size() >= 2) {
        highlightWinningScoreIcons();
    }
    selectedCards.clear();
    FollowStep(engine->Advance());
}

// EndMove must come before EnableCards(true), since the guard would otherwise hold the input
// closed. On the computer's turn BeginMove closes the guard, so SetCardInput cannot open the cards
// during its move.
void SinglePlayerGame_Controller::TurnGiven(bool playerTurn) {
    init = false;
    myTurn = playerTurn;
    if (myTurn) {
        Input().EndMove();
        EnableCards(true);
    } else {
        Input().BeginMove();
        StartRoutine(MakeComputerMove(this));
    }
}

// A deal does not go through TurnGiven, so myTurn still holds the side that last had the turn. The
// new cards must be on the places before renderPlaces shows them.
void SinglePlayerGame_Controller::distributeNewCards() {
    MirrorRoundDeal();
    auto* adverts = admob_Controller.Get();
    if (myTurn && adverts != nullptr && adverts->IsAdShown()) {
        adverts->HideBanner();
    } else {
        GetRuntime().Log().Info("no ad being shown");
    }
    renderPlaces();
}

// Mover is read after the advance so that myTurn belongs to the new game. When TakeNewGame returns
// false no coin is moved.
void SinglePlayerGame_Controller::HideCardsCallback() {
    PutCardsAway();
    zumbra::rules::MatchEngine* engine = MutableEngine();
    if (engine == nullptr || !TakeNewGame(engine->Advance())) {
        return;
    }
    AnnounceNewGame();
    myTurn = engine->Mover() == Side::Player;
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::DealCard);
    if (auto* animations = animation_Controller.Get()) {
        StartRoutine(animations->moveDealerCoin(!myTurn));
    }
}

// Totals come from the places, so the counters must be mirrored first; a missing place counts as
// 0. A tie is recorded as not won. The saved match stays until a form button deletes it, so
// loadGame can show the form again.
void SinglePlayerGame_Controller::finishGame(bool firstTime) {
    const Place_Controller* hand = Place(PlayerPlace);
    const Place_Controller* enemy = Place(EnemyPlace);
    const int mine = hand != nullptr ? hand->TotalScore : 0;
    const int theirs = enemy != nullptr ? enemy->TotalScore : 0;
    const bool win = mine > theirs;
    if (firstTime) {
        SavedMatchStore(GetRuntime()).CreateStatistics(win, secondsPlayed);
    }
    ShowFinishForm(Texts().GetSinglePlayerEnemyNameString(), mine, theirs, firstTime);
}

// Plays no click itself, because ReturnToMainMenu raises that sound.
void SinglePlayerGame_Controller::finishFormBackButtonClicked() {
    SavedMatchStore(GetRuntime()).DeleteSavedMatch();
    Brontix::ReturnToMainMenu(GetRuntime(), "Older table", true);
}

void SinglePlayerGame_Controller::finishFormRematchButtonClicked() {
    PlaySfx(GetRuntime(), Marrowgate::Enums::SfxType::ButtonClick);
    SavedMatchStore(GetRuntime()).DeleteSavedMatch();
    GetRuntime().Scenes().Load("Game");
}

void SinglePlayerBackArrowController::Released() {
    Brontix::BackArrowReleased(GetRuntime(), true);
}
