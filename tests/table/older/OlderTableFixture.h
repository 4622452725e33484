#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiFramework.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/ui/OlderLayout.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "scenes/oldergame/OlderGameScene.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/CardController.h"
#include "table/older/Background_Controller.h"
#include "table/older/FinishFormController.h"
#include "table/older/SinglePlayerGame_Controller.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/RandomSource.h"

namespace oldertest {

class Device final : public platform::DeviceServices {
public:
    std::string language = "English";
    platform::PlatformKind platform = platform::PlatformKind::Android;

    std::string SystemLanguage() const override { return language; }
    platform::PlatformKind Platform() const override { return platform; }
    int PlatformLevel() const override { return 33; }
    bool NightMode() const override { return false; }
    std::string BuildVersion() const override { return "3.0.0"; }
    std::optional<platform::NativeValue> NativeQuery(std::string_view) const override {
        return std::nullopt;
    }
    bool OpenLink(std::string_view) override { return true; }
    void ShareText(std::string_view, std::string_view) override {}
    void BlockMainThread(std::chrono::milliseconds) override {}
};

struct Screen {
    int width = 540;
    int height = 960;
    platform::PlatformKind platform = platform::PlatformKind::Android;
};

// The real "MainMenu" and older "Game" scenes on a headless runtime with preferences in memory;
// the menu has run once (so a carrier exists) unless a test starts the table without it.
class OlderTable {
public:
    explicit OlderTable(Screen screen = {}, std::uint64_t seed = 7)
        : runtime({seed, 1.0 / 60.0, 0.0, screen.width, screen.height}) {
        engine::ui::InstallUi(runtime.Runtime());
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        auto owned = std::make_unique<Device>();
        owned->platform = screen.platform;
        device = owned.get();
        runtime->Set<platform::DeviceServices>(std::move(owned));
        runtime.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        runtime->Scenes().Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                                   zumbra::scenes::mainmenu::Build);
        runtime->Scenes().Register(std::string(zumbra::scenes::oldergame::kSceneName),
                                   zumbra::scenes::oldergame::Build);
        preferences->SetInt("notFirstRun", 1);
    }

    // Through the menu's single-player button, as a person would.
    void StartFromMenu() {
        runtime.LoadScene(zumbra::scenes::mainmenu::kSceneName);
        runtime.Step(2);
        ASSERT_TRUE(runtime.Tap("SinglePlayerButton"));
        if (preferences->HasKey("singlePlayer")) {
            ASSERT_TRUE(runtime.StepUntil([this] { return Touchable("SinglePlayerResume"); }, 300));
            ASSERT_TRUE(runtime.Tap("SinglePlayerResume"));
        }
        runtime.Step(2);
        ASSERT_EQ(runtime->Scenes().ActiveSceneName(), "Game");
    }
    void StartWithoutCarrier() { runtime.LoadScene(zumbra::scenes::oldergame::kSceneName); }

    [[nodiscard]] bool Touchable(std::string_view button) {
        engine::GameObject* object = runtime.Find(button);
        auto* target = object == nullptr ? nullptr : object->GetComponent<engine::ui::Button>();
        return target != nullptr && target->Interactable();
    }
    [[nodiscard]] Background_Controller& Driver() {
        return *runtime.Find("Main Camera")->GetComponent<Background_Controller>();
    }
    [[nodiscard]] SinglePlayerGame_Controller& Table() {
        return *runtime.Find("Main Camera")->GetComponent<SinglePlayerGame_Controller>();
    }
    [[nodiscard]] Place_Controller& Place(std::size_t index) {
        return *Table().places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] MainMenu_PersistantObject* Carrier() {
        engine::GameObject* object = runtime.Find(MainMenu_PersistantObject::objectName);
        return object == nullptr ? nullptr : object->GetComponent<MainMenu_PersistantObject>();
    }

    [[nodiscard]] bool FinishShown() {
        auto* form = Table().finishForm_Controller.Get();
        return form != nullptr && form->IsShown();
    }
    [[nodiscard]] bool ToMove() {
        if (!Table().myTurn || Place(0).Cards().empty()) {
            return false;
        }
        const auto* box = Place(0).Cards().front()->GetComponent<engine::HitBox>();
        return box != nullptr && box->Enabled();
    }
    bool WaitForTurn(int maxFrames = 5000) {
        return runtime.StepUntil([this] { return ToMove() || FinishShown(); }, maxFrames);
    }
    bool TapWhenTouchable(const std::string& name) {
        engine::GameObject* object = runtime.Find(name);
        auto* box = object == nullptr ? nullptr : object->GetComponent<engine::HitBox>();
        if (box == nullptr) {
            return false;
        }
        runtime.StepUntil([box] { return box->Enabled(); }, 200);
        return static_cast<bool>(runtime.Tap(name));
    }
    // The move the computer's rules would pick for the player's hand, tapped by name: the cards
    // and the capture pile, or the card and its slid-out lay-down tab.
    bool PlayOneMove() {
        zumbra::rules::SeededRandom random(moves_++);
        const zumbra::rules::CardList move =
            zumbra::rules::createComputerMove(Place(1).RulesCards(), Place(0).RulesCards(), random);
        if (move.empty()) {
            return true;
        }
        if (move.size() > 1) {
            for (const zumbra::rules::Card card : move) {
                if (!TapWhenTouchable(card.Name())) {
                    return false;
                }
            }
            return TapWhenTouchable("Stack");
        }
        engine::GameObject* card = runtime.Find(move.front().Name());
        if (!TapWhenTouchable(move.front().Name())) {
            return false;
        }
        auto* tab = card->FindChild("Back")->GetComponent<engine::HitBox>();
        runtime.StepUntil([tab] { return tab->Enabled(); }, 200);
        const auto* face = card->GetComponent<Brontix::CardController>()->coreCardRenderer.Get();
        const engine::Vector3 at = card->Transform().Position();
        runtime.TapAt(engine::Camera::Main(runtime.Runtime())
                          ->WorldToScreen({at.x, at.y + 0.7F * face->Bounds().height, 0.0F}));
        return true;
    }
    // At 20 frames a second: the animations and waits run on the game clock, so only the frame
    // count changes.
    bool PlayToTheEnd() {
        runtime.SetFrameSeconds(0.05);
        for (int moves = 0; moves < 2000; ++moves) {
            if (!WaitForTurn()) {
                return false;
            }
            if (FinishShown()) {
                return true;
            }
            if (!PlayOneMove()) {
                return false;
            }
        }
        return false;
    }

    backends::headless::HeadlessRuntime runtime;
    platform::PreferencesStore* preferences = nullptr;
    Device* device = nullptr;

private:
    std::uint64_t moves_ = 1;
};

}  // namespace oldertest
