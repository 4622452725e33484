/*
 * Drives a card table through simulated taps, choosing its moves with the computer's rules.
 * PlayToTheEnd waits for the turn, lets PlayOneMove choose and tap, and repeats until the finish
 * shows. Table state is read through the three functions of a TableView, so the same playing code
 * works on different tables. Waiting means stepping the headless runtime, with a frame limit on
 * each wait.
 */
#include "tests/support/table/ScriptedPlayer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/ui/UiFramework.h"
#include "table/cards/CardController.h"
#include "table/multiplayer/MultiPlayerGameController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/RandomSource.h"
#include "table/singleplayer/SinglePlayerGameController.h"

namespace testsupport {

namespace {

constexpr int kTouchableWithinFrames = 200;

}  // namespace

ScriptedPlayer::ScriptedPlayer(backends::headless::HeadlessRuntime& runtime)
    : ScriptedPlayer(
          runtime, {.place = [this](std::size_t index) -> Place_Controller* {
                        // Index 0 is the player's hand, 1 the board and 2 the opponent; a larger
                        // index would run past the array.
                        constexpr const char* names[] = {"PlayerPlace", "BoardPlace", "EnemyPlace"};
                        return runtime_->Find(names[index])->GetComponent<Place_Controller>();
                    },
                    .myTurn =
                        [this] {
                            auto* table = Controller();
                            return table != nullptr && table->GetMyTurn();
                        },
                    .finishShown =
                        [this] {
                            return !(*runtime_)
                                        ->Get<engine::ui::UiFramework>()
                                        .OpenPopups("PopupFinishForm")
                                        .empty();
                        }}) {}

Marrowgate::Controllers::SinglePlayerGameController* ScriptedPlayer::Table() const {
    engine::GameObject* object = runtime_->Find("SinglePlayerGameController");
    return object == nullptr
               ? nullptr
               : object->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
}

Marrowgate::Abstract::IPlayerGameController* ScriptedPlayer::Controller() const {
    // An enabled single-player controller wins; otherwise the online one is returned, and it must
    // be enabled as well.
    if (auto* single = Table(); single != nullptr && single->Enabled()) {
        return single;
    }
    engine::GameObject* object = runtime_->Find("MultiPlayerGameController");
    auto* online = object == nullptr
                       ? nullptr
                       : object->GetComponent<Marrowgate::Controllers::MultiPlayerGameController>();
    return online != nullptr && online->Enabled() ? online : nullptr;
}

Place_Controller& ScriptedPlayer::Place(std::size_t index) const {
    return *table_.place(index);
}

bool ScriptedPlayer::ToMove() const {
    // The hand is tested for cards first, since front() needs one; the first card's hit box then
    // stands for the whole hand.
    if (!table_.myTurn() || Place(0).Cards().empty()) {
        return false;
    }
    const auto* box = Place(0).Cards().front()->GetComponent<engine::HitBox>();
    return box != nullptr && box->Enabled();
}

bool ScriptedPlayer::FinishShown() const {
    return table_.finishShown();
}

bool ScriptedPlayer::WaitForTurn(int maxFrames) {
    return runtime_->StepUntil([this] { return ToMove() || FinishShown(); }, maxFrames);
}

bool ScriptedPlayer::TapWhenTouchable(const std::string& name) {
    engine::GameObject* object = runtime_->Find(name);
    auto* box = object == nullptr ? nullptr : object->GetComponent<engine::HitBox>();
    if (box == nullptr) {
        return false;
    }
    // The result of the wait is ignored: if the box does not switch on within the limit, Tap still
    // runs and its result decides.
    runtime_->StepUntil([box] { return box->Enabled(); }, kTouchableWithinFrames);
    return static_cast<bool>(runtime_->Tap(name));
}

bool ScriptedPlayer::TapCard(const std::string& name) {
    return TapWhenTouchable(name);
}

bool ScriptedPlayer::TapStack() {
    return TapWhenTouchable("Stack");
}

void ScriptedPlayer::TapWorld(engine::Vector2 world) {
    runtime_->TapAt(
        engine::Camera::Main(runtime_->Runtime())->WorldToScreen({world.x, world.y, 0}));
}

bool ScriptedPlayer::PlayOneMove() {
    // Seeds run 1, 2, 3 and so on, one per call, so a move depends only on its number and the
    // cards on the table.
    zumbra::rules::SeededRandom random(moves_++);
    const zumbra::rules::CardList move =
        zumbra::rules::createComputerMove(Place(1).RulesCards(), Place(0).RulesCards(), random);
    // Having no move to make counts as success, so PlayToTheEnd goes on waiting instead of giving
    // up.
    if (move.empty()) {
        return true;
    }
    if (move.size() > 1) {
        for (const zumbra::rules::Card card : move) {
            if (!TapCard(card.Name())) {
                return false;
            }
        }
        return TapStack();
    }
    engine::GameObject* card = runtime_->Find(move.front().Name());
    if (!TapCard(move.front().Name())) {
        return false;
    }
    auto* tab = card->FindChild("Back")->GetComponent<engine::HitBox>();
    runtime_->StepUntil([tab] { return tab->Enabled(); }, kTouchableWithinFrames);
    // The tab's exposed part, above the face's top edge.
    const auto* face = card->GetComponent<Brontix::CardController>()->coreCardRenderer.Get();
    const engine::Vector3 at = card->Transform().Position();
    // With a face 2 units high, the tap lands 1.4 above the card's position. TapWorld reports
    // nothing, so success here means only that the card itself was tapped.
    TapWorld({at.x, at.y + 0.7F * face->Bounds().height});
    return true;
}

bool ScriptedPlayer::PlayToTheEnd(const std::function<void()>& eachMove) {
    // The limit keeps a match that never finishes from looping for ever; after 2000 passes the
    // result is false.
    for (int moves = 0; moves < 2000; ++moves) {
        if (!WaitForTurn()) {
            return false;
        }
        // WaitForTurn also succeeds when the finish shows, so that must be ruled out before a move
        // is tried.
        if (FinishShown()) {
            return true;
        }
        if (eachMove) {
            eachMove();
        }
        if (!PlayOneMove()) {
            return false;
        }
    }
    return false;
}

}  // namespace testsupport
