#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/game/GameScene.h"
#include "table/cards/CardController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/SavedMatch.h"
#include "table/singleplayer/GameController.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"
#include "table/singleplayer/SinglePlayerGameController.h"

namespace singleplayertest {

// The device as the tests want it: English, a desktop, night mode switchable.
class FakeDevice final : public platform::DeviceServices {
public:
    bool night = false;

    std::string SystemLanguage() const override { return "English"; }
    platform::PlatformKind Platform() const override { return platform::PlatformKind::Desktop; }
    int PlatformLevel() const override { return 33; }
    bool NightMode() const override { return night; }
    std::string BuildVersion() const override { return "3.0.0"; }
    std::optional<platform::NativeValue> NativeQuery(std::string_view) const override {
        return std::nullopt;
    }
    bool OpenLink(std::string_view) override { return false; }
    void ShareText(std::string_view, std::string_view) override {}
    void BlockMainThread(std::chrono::milliseconds) override {}
};

// The real "Game" scene in a headless runtime at 540 × 960 with the generated art, memory
// preferences and a fake device. Index 0 is a scene "Start" and "Menu" comes after it, so a
// load by index and a load by name can be told apart.
class GameScene {
public:
    // withUi false: no UI input or frame drawer, as a headless run without drawing has it.
    explicit GameScene(std::uint64_t seed = 7, bool withUi = true)
        : runtime({seed, 1.0 / 60.0, 0.0, 540, 960}) {
        if (withUi) {
            engine::ui::InstallUi(runtime.Runtime());
        }
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        device = static_cast<FakeDevice*>(
            &runtime->Set<platform::DeviceServices>(std::make_unique<FakeDevice>()));
        runtime.LoadAtlases();
        for (const char* name : {"Start", "Menu"}) {
            runtime->Scenes().Register(name, [](engine::Scene& scene) {
                scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag)
                    .AddComponent<engine::Camera>();
            });
        }
        runtime->Scenes().Register(std::string(zumbra::scenes::game::kSceneName),
                                   zumbra::scenes::game::Build);
    }

    void Load() { runtime.LoadScene(zumbra::scenes::game::kSceneName); }
    void Save(const zumbra::rules::MatchState& match) {
        preferences->SetString("singlePlayer", zumbra::rules::WriteSavedMatch(match));
    }
    [[nodiscard]] std::optional<zumbra::rules::MatchState> Saved() const {
        if (!preferences->HasKey("singlePlayer")) {
            return std::nullopt;
        }
        return zumbra::rules::ReadSavedMatch(preferences->GetString("singlePlayer")).match;
    }

    [[nodiscard]] Marrowgate::Controllers::SinglePlayerGameController& Table() const {
        return *runtime.Find("SinglePlayerGameController")
                    ->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
    }
    [[nodiscard]] Marrowgate::Controllers::GameOverviewControllerCustom& Header() const {
        return *runtime.Find("GameOverview")
                    ->GetComponent<Marrowgate::Controllers::GameOverviewControllerCustom>();
    }
    [[nodiscard]] Place_Controller& Place(std::size_t index) const {
        return *Table().places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] std::vector<engine::ui::Popup*> Open(std::string_view popup) {
        return runtime->Get<engine::ui::UiFramework>().OpenPopups(popup);
    }
    [[nodiscard]] bool FinishShown() { return !Open("PopupFinishForm").empty(); }

    // The player may move now: it is the player's turn and the hand takes touches.
    [[nodiscard]] bool PlayerToMove() const {
        const auto& table = Table();
        const auto& hand = Place(0).Cards();
        if (!table.myTurn || hand.empty()) {
            return false;
        }
        const auto* box = hand.front()->GetComponent<engine::HitBox>();
        return box != nullptr && box->Enabled();
    }

    bool WaitForPlayer(int maxFrames = 3000) {
        return runtime.StepUntil([this] { return PlayerToMove() || FinishShown(); }, maxFrames);
    }

    // Taps a card by name once it takes touches (a tab's slide switches them off meanwhile).
    void TapCard(const std::string& name) {
        auto* box = runtime.Find(name)->GetComponent<engine::HitBox>();
        runtime.StepUntil([box] { return box->Enabled(); }, 200);
        runtime.Tap(name);
    }
    // The capture pile once it glows.
    void TapStack() {
        auto* box = runtime.Find("Stack")->GetComponent<engine::HitBox>();
        runtime.StepUntil([box] { return box->Enabled(); }, 200);
        runtime.Tap("Stack");
    }

    // Taps the screen point of a world point.
    void TapWorld(engine::Vector2 world) {
        runtime.TapAt(
            engine::Camera::Main(runtime.Runtime())->WorldToScreen({world.x, world.y, 0}));
    }

    // The scripted player: the move the computer's rules would pick for the player's hand,
    // played by tapping the card objects by name (and the capture pile, or the slid-out tab).
    void PlayOneMove() {
        zumbra::rules::SeededRandom random(moves_++);
        const zumbra::rules::CardList move =
            zumbra::rules::createComputerMove(Place(1).RulesCards(), Place(0).RulesCards(), random);
        if (move.empty()) {
            return;
        }
        if (move.size() > 1) {
            for (const zumbra::rules::Card card : move) {
                TapCard(card.Name());
            }
            TapStack();
            return;
        }
        engine::GameObject* card = runtime.Find(move.front().Name());
        TapCard(move.front().Name());
        engine::GameObject* tab = card->FindChild("Back");
        auto* box = tab->GetComponent<engine::HitBox>();
        runtime.StepUntil([box] { return box->Enabled(); }, 200);
        // The tab's exposed part, above the face's top edge.
        const auto* face = card->GetComponent<Brontix::CardController>()->coreCardRenderer.Get();
        const float height = face->Bounds().height;
        const engine::Vector3 at = card->Transform().Position();
        TapWorld({at.x, at.y + 0.7F * height});
    }

    // Plays until the finish popup shows; false when it never did.
    bool PlayToTheEnd(const std::function<void()>& eachMove = {}) {
        for (int moves = 0; moves < 2000; ++moves) {
            if (!WaitForPlayer()) {
                return false;
            }
            if (FinishShown()) {
                return true;
            }
            if (eachMove) {
                eachMove();
            }
            PlayOneMove();
        }
        return false;
    }

    backends::headless::HeadlessRuntime runtime;
    platform::PreferencesStore* preferences = nullptr;
    FakeDevice* device = nullptr;

private:
    std::uint64_t moves_ = 1;
};

}  // namespace singleplayertest
