/*
 * Builds a card table in a headless runtime and puts a recorder where the game's table controller
 * would be. Loading the scene in the constructor builds the table and hands the recorder to the
 * cards, the pile and both animation controllers, so their callbacks end up as strings in calls.
 * Tests then step the runtime, or use StepUntilCalled, and count those strings. Place, Card and
 * Controller return references into the loaded scene, so they are of use only while the fixture
 * lives.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/SpriteLibrary.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/animation/AnimationController.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/CardController.h"
#include "table/cards/CardInput.h"
#include "table/cards/DirectCardController.h"
#include "table/cards/StackController.h"
#include "table/places/Place_Controller.h"
#include "table/scene/CardTableBuilder.h"

namespace tabletest {

// A table controller that records every call it gets and hosts the routines under test.
class RecordingTable : public engine::Component,
                       public Marrowgate::Abstract::IPlayerGameController {
public:
    std::vector<std::string> calls;
    Marrowgate::Controllers::CardInput input;

    // Matches the whole string, argument included: "SelectCard " plus the card's name is one
    // entry, and "EnableCards(true)" is counted apart from "EnableCards(false)".
    [[nodiscard]] int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void EnableCards(bool val) override {
        calls.push_back(val ? "EnableCards(true)" : "EnableCards(false)");
        // Besides being recorded, the call goes on to input, which the fixture gives the cards and
        // places; the other void callbacks only record.
        input.EnableCards(val);
    }
    void SelectCard(engine::GameObject& card) override {
        calls.push_back("SelectCard " + card.Name());
    }
    void DirectCardClicked(engine::GameObject& card) override {
        calls.push_back("DirectCardClicked " + card.Name());
    }
    void ShowDealerCoinFinished() override { calls.push_back("ShowDealerCoinFinished"); }
    void MoveDealerCoinFinished() override { calls.push_back("MoveDealerCoinFinished"); }
    void SetTurnArrow() override { calls.push_back("SetTurnArrow"); }
    void NextRound() override { calls.push_back("NextRound"); }
    void HideCardsCallback() override { calls.push_back("HideCardsCallback"); }
    void MakeCollectionMoveCallback() override { calls.push_back("MakeCollectionMoveCallback"); }
    Marrowgate::Abstract::CardObjects GetDeckCards() override { return {}; }
    bool GetMyTurn() override { return true; }
    void StackClicked() override { calls.push_back("StackClicked"); }
};

// Hosts the routines under test when the test ends them by destroying their host.
class RoutineHost : public engine::Component {};

// Sprite indexes with the generated atlases' names and sizes, so the tests do not depend on the
// art being built.
inline void AddTestAtlases(engine::SpriteLibrary& library) {
    std::string cards = R"({"image":"cards.png","sprites":[)";
    auto add = [&cards](const std::string& name, int w, int h) {
        // A '}' at the end means an entry has already been written, so a comma is due; before the
        // first entry the text ends in '[' and gets none.
        if (cards.back() == '}') {
            cards += ",";
        }
        cards += R"({"name":")" + name + R"(","x":0,"y":0,"w":)" + std::to_string(w) + R"(,"h":)" +
                 std::to_string(h) + R"(,"pivotX":0.5,"pivotY":0.5,"pixelsPerUnit":100})";
    };
    // Each card gets a light and a dark face, under the names that LightFaceName and DarkFaceName
    // give. At 100 pixels per unit a 150 × 230 face is 1.5 × 2.3 world units.
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        add(Marrowgate::Controllers::LightFaceName(zumbra::rules::Card::At(n)), 150, 230);
        add(Marrowgate::Controllers::DarkFaceName(zumbra::rules::Card::At(n)), 150, 230);
    }
    add("card_back_light", 150, 230);
    add("card_shade", 150, 230);
    add("card_shadow", 170, 250);
    add("card_selected_light", 174, 254);
    for (const char* stack : {"stack_light", "stack_dark", "stack_glow_light", "stack_glow_dark"}) {
        add(stack, 176, 236);
    }
    add("place_area_light", 520, 250);
    cards += "]}";
    static_cast<void>(library.AddIndex("cards", cards));
}

// The card table in a scene "Table" of a headless runtime (1080 × 1920, orthographic size 5,
// 60 frames a second), with a recording table controller wired into the cards, tabs, pile and
// animation controllers.
class TableFixture {
public:
    static constexpr double Frame = 1.0 / 60.0;

    explicit TableFixture(backends::headless::HeadlessRuntimeOptions options = {},
                          std::function<void(engine::Scene&)> extra = {})
        : runtime(options) {
        // Has to come before the scene load below, so that the sprites are in the library when
        // BuildCardTable runs.
        AddTestAtlases(runtime->Get<engine::SpriteLibrary>());
        // Registering only stores this builder; LoadScene at the end of the constructor runs it,
        // when the table and the handles, declared after runtime, already exist. It captures this,
        // so the fixture has to stay at one address.
        runtime->Scenes().Register("Table", [this, extra](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
            camera.Transform().SetPosition({0.0F, 0.0F, -10.0F});
            camera.AddComponent<engine::Camera>().SetOrthographicSize(5.0F);
            table = Marrowgate::Controllers::BuildCardTable(scene);
            auto& host = scene.CreateObject("TableController");
            auto& recording = host.AddComponent<RecordingTable>();
            controller = &recording;
            older = &scene.CreateObject("OlderAnimations").AddComponent<Animation_Controller>();
            older->setPlaces(table.places);
            older->setSinglePlayerGameController(recording);
            table.animationController->SetSinglePlayerGameController(recording);
            table.stackController->SetSinglePlayerGame_Controller(recording);
            // A card and its "Back" child carry separate controllers, each with its own reference
            // to the table controller, so wiring one does nothing for the other.
            for (const auto& card : table.cards) {
                card->GetComponent<Brontix::CardController>()->playerGameController = recording;
                card->FindChild("Back")
                    ->GetComponent<Brontix::DirectCardController>()
                    ->playerGameController = recording;
            }
            recording.input.SetCards(table.cards);
            recording.input.SetPlaces(table.placeControllers);
            routineHost = &scene.CreateObject("RoutineHost").AddComponent<RoutineHost>();
            // Runs last, so a test's own objects can rely on the wired table. An empty function is
            // skipped, as calling it would throw.
            if (extra) {
                extra(scene);
            }
        });
        runtime.LoadScene("Table");
    }

    [[nodiscard]] Place_Controller& Place(std::size_t index) {
        return *table.placeControllers[index];
    }
    [[nodiscard]] engine::GameObject& Card(int deckNumber) {
        return *table.cards[static_cast<std::size_t>(deckNumber)];
    }
    [[nodiscard]] Brontix::CardController& CardControl(int deckNumber) {
        return *Card(deckNumber).GetComponent<Brontix::CardController>();
    }
    [[nodiscard]] Marrowgate::Controllers::AnimationController& Animations() {
        return *table.animationController;
    }
    [[nodiscard]] RecordingTable& Controller() { return *controller.Get(); }
    [[nodiscard]] engine::Vector2 ScreenPoint(engine::Vector2 world) {
        return engine::Camera::Main(runtime.Runtime())->WorldToScreen(engine::Vector3(world));
    }
    // Steps until the recording table got `call` (true) or `maxFrames` passed (false).
    bool StepUntilCalled(const std::string& call, int maxFrames = 2000) {
        // The handle is tested before it is dereferenced, so a frame in which the recorder is gone
        // counts as not called.
        return runtime.StepUntil(
            [this, &call] { return controller && Controller().Count(call) > 0; }, maxFrames);
    }

    // Declared first so that it is destroyed last, after the table and the handles that point into
    // its scene.
    backends::headless::HeadlessRuntime runtime;
    Marrowgate::Controllers::CardTable table;
    engine::Handle<RecordingTable> controller;
    engine::Handle<Animation_Controller> older;
    engine::Handle<RoutineHost> routineHost;
};

}  // namespace tabletest
