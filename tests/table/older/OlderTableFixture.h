/*
 * Sets up a headless runtime with the menu and the older table, and gives tests short ways to its
 * parts. The constructor installs the services and registers the scenes but loads none, so a test
 * can still change preferences or replace a service before starting. Lookups run afresh on each
 * call and so follow scene changes, but Driver(), Table() and Place() dereference what they find
 * and need the "Game" scene. Moves are left to the scripted player, which sees the table through a
 * view of this fixture.
 */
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
#include "tests/support/table/OlderTableView.h"
#include "tests/support/table/ScriptedPlayer.h"
#include "tests/support/table/TestDevice.h"

namespace oldertest {

using Device = testsupport::TestDevice;

// The size goes to the runtime and the platform kind to the device service, both before any scene
// is built.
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
        // The runtime owns the store and this pointer only borrows it, so a test that sets another
        // store must point it there.
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        auto owned = std::make_unique<Device>();
        owned->platform = screen.platform;
        // Taken before the move below, which leaves the unique_ptr empty.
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
        // A failed ASSERT returns from this method only; the calling test runs on.
        ASSERT_TRUE(runtime.Tap("SinglePlayerButton"));
        // Any text under the key leads here, readable or not. The resume button is polled for up
        // to 300 frames, 5 seconds at the starting rate.
        if (preferences->HasKey("singlePlayer")) {
            ASSERT_TRUE(runtime.StepUntil([this] { return Touchable("SinglePlayerResume"); }, 300));
            ASSERT_TRUE(runtime.Tap("SinglePlayerResume"));
        }
        runtime.Step(2);
        ASSERT_EQ(runtime->Scenes().ActiveSceneName(), "Game");
    }
    // The menu never runs here, so Carrier() returns null afterwards.
    void StartWithoutCarrier() { runtime.LoadScene(zumbra::scenes::oldergame::kSceneName); }

    // A missing object or component gives false, so this can be polled before the button exists.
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
    // 0 is the player's hand, 1 the board and 2 the computer's hand.
    [[nodiscard]] Place_Controller& Place(std::size_t index) {
        return *Table().places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] MainMenu_PersistantObject* Carrier() {
        engine::GameObject* object = runtime.Find(MainMenu_PersistantObject::objectName);
        return object == nullptr ? nullptr : object->GetComponent<MainMenu_PersistantObject>();
    }

    [[nodiscard]] bool ToMove() const { return player.ToMove(); }
    [[nodiscard]] bool FinishShown() { return player.FinishShown(); }
    // The limit counts frames, not time: 5000 are about 83 seconds at 60 a second, but 250 after
    // PlayToTheEnd.
    bool WaitForTurn(int maxFrames = 5000) { return player.WaitForTurn(maxFrames); }
    bool PlayOneMove() { return player.PlayOneMove(); }
    // At 20 frames a second: the animations and waits run on the game clock, so only the frame
    // count changes.
    bool PlayToTheEnd() {
        // Stays in force after the return, so a later Step(2) covers 0.1 seconds.
        runtime.SetFrameSeconds(0.05);
        return player.PlayToTheEnd();
    }

    // Declared before the player, which is built from it, so it is made first and destroyed last.
    backends::headless::HeadlessRuntime runtime;
    platform::PreferencesStore* preferences = nullptr;
    Device* device = nullptr;
    // Built before the constructor's body runs, while preferences and device are still null.
    testsupport::ScriptedPlayer player{runtime, testsupport::OlderTableView(*this)};
};

}  // namespace oldertest
