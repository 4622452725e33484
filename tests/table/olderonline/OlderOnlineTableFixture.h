/*
 * Runs the real older online scenes on a simulated phone without a server. A Phone registers the
 * scenes and prepares a carrier with a RecordingClient on it; Open() then puts a document on the
 * carrier and loads the table. What the table asks of the client is stored as a Call, and the test
 * decides when Answer() delivers a reply. The free functions make the deals and documents that
 * tests open or answer with.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "scenes/oldergame/OlderGameScene.h"
#include "table/older/FinishFormController.h"
#include "table/olderonline/MatchDocument.h"
#include "table/olderonline/MultiPlayerGame_Controller.h"
#include "table/olderonline/Sync_Controller.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Deck.h"
#include "tests/support/table/OlderTableView.h"
#include "tests/support/table/ScriptedPlayer.h"
#include "tests/support/table/TestDevice.h"

namespace olderonlinetest {

// The older online client with every table call recorded; it answers nothing by itself.
class RecordingClient : public MenuPlayFab_Controller {
public:
    // Holds copies of the documents, so later changes to the table's views do not alter what was
    // recorded as handed over.
    struct Call {
        std::string name;
        std::string opponent, player;
        platform::Json first = nullptr;   // makeMove, finishGame: this player's document
        platform::Json second = nullptr;  // makeMove, finishGame: the opponent's document
    };
    // In order of arrival. A growing vector may move its elements, so a pointer from Last() should
    // not be kept past the next recorded call.
    std::vector<Call> calls;
    // The table that asked for the game, until the test answers it.
    engine::Handle<MultiPlayerGame_Controller> asking;

    void CheckIfAccountExists() override { calls.push_back({"CheckIfAccountExists", {}, {}}); }
    void makeMove(const std::string& opponent, const std::string& player,
                  const platform::Json& playerData, const platform::Json& opponentData,
                  MultiPlayerGame_Controller&) override {
        calls.push_back({"makeMove", opponent, player, playerData, opponentData});
    }
    void getGameInfos(const std::string& opponent, const std::string& player,
                      MultiPlayerGame_Controller& table) override {
        calls.push_back({"getGameInfos", opponent, player, nullptr, nullptr});
        // Keeps the latest asker and does not reply, so a test can let time pass before it calls
        // Answer().
        asking = &table;
    }
    void finishGame(const std::string& opponent, const std::string& player,
                    const platform::Json& playerGameInfo, const platform::Json& enemyGameInfo, bool,
                    bool, MultiPlayerGame_Controller&) override {
        calls.push_back({"finishGame", opponent, player, playerGameInfo, enemyGameInfo});
    }
    void OfferRematch(const std::string& player, const std::string& opponent,
                      MultiPlayerGame_Controller&) override {
        // The parameters come player first here, unlike in the other requests, and are swapped to
        // fit Call's order.
        calls.push_back({"OfferRematch", opponent, player, nullptr, nullptr});
    }

    [[nodiscard]] std::size_t Count(std::string_view name) const {
        std::size_t n = 0;
        for (const Call& call : calls) {
            n += call.name == name ? 1U : 0U;
        }
        return n;
    }
    // Searches from the back for the newest call of that name; null when there was none.
    [[nodiscard]] const Call* Last(std::string_view name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
};

// A fresh game as a dealer's engine deals it: 3 to `dealer`'s table's player, 4 to the board, 3
// to its opponent, the rest the stored deck.
inline zumbra::rules::Table FreshDeal(std::uint64_t seed) {
    // The generator starts anew from the seed in each call, so a test can rebuild the same deal
    // instead of sharing a table.
    zumbra::rules::SeededRandom rng(seed);
    zumbra::rules::Table table;
    zumbra::rules::StartGame(table, rng);
    return table;
}

// The same table from the other side: hands and scores swapped.
inline zumbra::rules::Table Mirrored(zumbra::rules::Table table) {
    // Works on its own copy, so the caller's table stays as it was. lastCapturer is not flipped;
    // after a capture the caller has to do that.
    std::swap(table.playerCards, table.enemyCards);
    std::swap(table.playerScores, table.enemyScores);
    return table;
}

// The document a device opens: `table` from its own side, "turn" and "dealer" as given.
inline platform::Json OpenedDocument(const zumbra::rules::Table& table, const std::string& self,
                                     const std::string& opponent, const std::string& turn,
                                     const std::string& dealer, bool iMadeLastMove = false) {
    // The turn is passed through instead of being derived from iMadeLastMove, so a test can
    // combine the two freely.
    MatchDocumentSource source = SourceOfTable(table);
    source.iMadeLastMove = iMadeLastMove;
    source.playerPlayFabId = self;
    source.opponentPlayFabId = opponent;
    source.dealerPlayFabId = dealer;
    source.game = 1;
    return matchdocument::OwnView(source, turn);
}

// One phone with the real older "Game" and "MainMenu" scenes, and a carrier made before the
// table with the recording client on it, as the older lobby would leave it.
class Phone {
public:
    explicit Phone(std::string selfId, std::string opponentId, std::uint64_t seed = 7,
                   std::string language = "English")
        : self(std::move(selfId)),
          opponent(std::move(opponentId)),
          runtime({seed, 1.0 / 60.0, 0.0, 540, 960}) {
        engine::ui::InstallUi(runtime.Runtime());
        // The runtime owns the store; the raw pointer is for the tests' access and lives no longer
        // than the runtime.
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        auto device = std::make_unique<testsupport::TestDevice>();
        device->language = std::move(language);
        runtime->Set<platform::DeviceServices>(std::move(device));
        runtime.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        runtime->Scenes().Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                                   zumbra::scenes::mainmenu::Build);
        runtime->Scenes().Register(std::string(zumbra::scenes::oldergame::kSceneName),
                                   zumbra::scenes::oldergame::Build);
        preferences->SetInt("notFirstRun", 1);
        const std::string name(MainMenu_PersistantObject::objectName);
        engine::GameObject& object = runtime->Scenes().CreateObject(name, name);
        object.AddComponent<Marrowgate::Controllers::AdmobController>();
        carrier = &object.AddComponent<MainMenu_PersistantObject>();
        client = &object.AddComponent<RecordingClient>();
        // Without this a scene load would take the object with it and leave the carrier and client
        // pointers dangling.
        object.KeepAcrossLoads();
    }

    // Puts the match on the carrier and loads the table.
    void Open(const platform::Json& document) {
        // The carrier has to be complete before LoadScene, because the table takes its match from
        // there.
        carrier->singlePlayer = false;
        carrier->game = document;
        carrier->playerName = self + " name";
        carrier->enemyName = opponent + " name";
        carrier->playerPlayFabId = self;
        carrier->enemyPlayFabId = opponent;
        runtime.LoadScene(zumbra::scenes::oldergame::kSceneName);
        runtime.Step(1);
    }

    [[nodiscard]] MultiPlayerGame_Controller& Table() const {
        // Looked up anew at each call and dereferenced unchecked, so it may be used only after
        // Open() and while the table scene is loaded.
        return *runtime.Find("Main Camera")->GetComponent<MultiPlayerGame_Controller>();
    }
    [[nodiscard]] Sync_Controller& Sync() const {
        return *runtime.Find("Main Camera")->GetComponent<Sync_Controller>();
    }
    [[nodiscard]] Place_Controller& Place(std::size_t index) const {
        // Index 0 is this player's place, 1 the board and 2 the opponent's place.
        return *Table().places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] bool ToMove() const { return player.ToMove(); }
    [[nodiscard]] bool FinishShown() const { return player.FinishShown(); }
    // Judged by whether the panel's picture is enabled; a missing object or picture counts as not
    // shown.
    [[nodiscard]] bool PanelShown() const {
        const engine::GameObject* panel = runtime.Find("ConnectionErrorBackground");
        const auto* picture =
            panel == nullptr ? nullptr : panel->GetComponent<engine::SpriteRenderer>();
        return picture != nullptr && picture->Enabled();
    }
    // Answers the table's pending question, as the client would a frame after it was asked.
    void Answer(const platform::Json& gameInfos) {
        MultiPlayerGame_Controller* table = client->asking.Get();
        ASSERT_NE(table, nullptr) << "nobody asked";
        // Cleared before the callback, because the table may ask again from within it and that new
        // question must not be wiped out.
        client->asking.Reset();
        // The callback runs outside a step, when another Phone's runtime may be the current one.
        runtime->MakeCurrent();
        table->searchForEnemyMoveCallback(gameInfos);
    }

    std::string self, opponent;
    backends::headless::HeadlessRuntime runtime;
    platform::PreferencesStore* preferences = nullptr;
    MainMenu_PersistantObject* carrier = nullptr;
    RecordingClient* client = nullptr;
    // Declared after runtime because its initialiser uses it, and members are initialised in order
    // of declaration.
    testsupport::ScriptedPlayer player{runtime, testsupport::OlderTableView(*this)};
};

}  // namespace olderonlinetest
