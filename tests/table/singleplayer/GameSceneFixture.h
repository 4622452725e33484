/*
 * Runs the single-player scene without a display and gives tests short ways to reach its parts. A
 * test builds the fixture, may store a match with Save, and then calls Load, after which the
 * accessors find the live controllers by object name. Taps and whole moves go through the scripted
 * player, which works on the same runtime. Saves are read and written through the preferences
 * pointer, so tests see the very text that the scene stores.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/HitBox.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "scenes/game/GameScene.h"
#include "table/cards/CardController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/SavedMatch.h"
#include "table/singleplayer/GameController.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"
#include "table/singleplayer/SinglePlayerGameController.h"
#include "tests/support/table/ScriptedPlayer.h"
#include "tests/table/singleplayer/TableTestRuntime.h"

namespace singleplayertest {

using tabletest::FakeDevice;

// The real "Game" scene in a headless runtime at 540 × 960 (see PrepareTableRuntime).
class GameScene {
public:
    // withUi false: no UI input or frame drawer, as a headless run without drawing has it.
    explicit GameScene(std::uint64_t seed = 7, bool withUi = true)
        : runtime({seed, 1.0 / 60.0, 0.0, 540, 960}) {
        if (withUi) {
            engine::ui::InstallUi(runtime.Runtime());
        }
        const tabletest::TableRuntime parts = tabletest::PrepareTableRuntime(runtime);
        preferences = parts.preferences;
        device = parts.device;
    }

    void Load() { runtime.LoadScene(zumbra::scenes::game::kSceneName); }
    // Has to come before Load if the scene is to resume this match.
    void Save(const zumbra::rules::MatchState& match) {
        preferences->SetString("singlePlayer", zumbra::rules::WriteSavedMatch(match));
    }
    // Parses the stored text anew on each call, so the result is a snapshot that later moves do
    // not change.
    [[nodiscard]] std::optional<zumbra::rules::MatchState> Saved() const {
        if (!preferences->HasKey("singlePlayer")) {
            return std::nullopt;
        }
        return zumbra::rules::ReadSavedMatch(preferences->GetString("singlePlayer")).match;
    }

    // Looked up on every call rather than kept, because a rematch loads the scene again and
    // replaces the controller. The results are dereferenced unchecked, so the Game scene must be
    // loaded.
    [[nodiscard]] Marrowgate::Controllers::SinglePlayerGameController& Table() const {
        return *runtime.Find("SinglePlayerGameController")
                    ->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
    }
    [[nodiscard]] Marrowgate::Controllers::GameOverviewControllerCustom& Header() const {
        return *runtime.Find("GameOverview")
                    ->GetComponent<Marrowgate::Controllers::GameOverviewControllerCustom>();
    }
    // Index 0 is the player's hand, 1 the board and 2 the computer's hand.
    [[nodiscard]] Place_Controller& Place(std::size_t index) const {
        return *Table().places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] std::vector<engine::ui::Popup*> Open(std::string_view popup) {
        return runtime->Get<engine::ui::UiFramework>().OpenPopups(popup);
    }
    [[nodiscard]] bool FinishShown() const { return player.FinishShown(); }

    // The player may move now: it is the player's turn and the hand takes touches.
    [[nodiscard]] bool PlayerToMove() const { return player.ToMove(); }
    bool WaitForPlayer(int maxFrames = 3000) { return player.WaitForTurn(maxFrames); }
    void TapCard(const std::string& name) { player.TapCard(name); }
    void TapStack() { player.TapStack(); }
    void TapWorld(engine::Vector2 world) { player.TapWorld(world); }
    void PlayOneMove() { player.PlayOneMove(); }
    bool PlayToTheEnd(const std::function<void()>& eachMove = {}) {
        return player.PlayToTheEnd(eachMove);
    }

    backends::headless::HeadlessRuntime runtime;
    // Not owned here. A test that installs another store in the runtime must point this at it too,
    // or Save and Saved would use the old one.
    platform::PreferencesStore* preferences = nullptr;
    FakeDevice* device = nullptr;
    // Must stay below runtime: members are built in the order of declaration, and this one takes a
    // reference to it.
    testsupport::ScriptedPlayer player{runtime};
};

}  // namespace singleplayertest
