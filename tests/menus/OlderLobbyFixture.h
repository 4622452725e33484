#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "tests/menus/MenuFixture.h"

namespace menutest {

// The members of an older game document that the game list's filters read.
inline platform::Json OlderGameDocument(const char* turn, const char* opponent, int mine,
                                        int theirs) {
    platform::Json document = platform::Json::object();
    document["turn"] = turn;
    document["opponent"] = opponent;
    document["scores"] = {{"playerScores", {{"totalScore", mine}}},
                          {"enemyScores", {{"totalScore", theirs}}}};
    return document;
}

// A game-list element as the service hands it: the document as a JSON text under "Value".
inline platform::Json GameListElement(const platform::Json& document) {
    return {{"Value", platform::ToJsonText(document)}};
}

// For the player "me": one waiting game, two open, one won and one lost ("won" the text "true",
// which only the JSON form true counts as).
inline platform::Json FixtureGames() {
    platform::Json won = OlderGameDocument("null", "x1", 12, 9);
    won["won"] = true;
    platform::Json lost = OlderGameDocument("null", "x2", 3, 11);
    lost["won"] = "true";
    return platform::Json::array({GameListElement(OlderGameDocument("you", "w0", 1, 1)),
                                  GameListElement(OlderGameDocument("me", "o0", 2, 0)),
                                  GameListElement(won), GameListElement(lost),
                                  GameListElement(OlderGameDocument("me", "o1", 0, 5))});
}

// The client's rows with the display names the service would add: prefix + index.
inline platform::Json Named(platform::Json rows, const std::string& prefix) {
    int k = 0;
    for (platform::Json& row : rows) {
        row["opponentDisplayName"] =
            platform::ToJsonText(platform::Json(prefix + std::to_string(k++)));
    }
    return rows;
}

// The older client with every call recorded by name and argument; it answers nothing.
class RecordingOlderClient : public MenuPlayFab_Controller {
public:
    std::vector<std::string> calls;

    void CheckIfAccountExists() override { calls.emplace_back("CheckIfAccountExists"); }
    void CreateNewAccount(const std::string& name) override {
        calls.push_back("CreateNewAccount " + name);
    }
    void GetGames() override { calls.emplace_back("GetGames"); }
    void GetDisplayNamesForOverview(const platform::Json& open, const platform::Json& waiting,
                                    const platform::Json& finished, bool loading) override {
        calls.push_back("GetDisplayNamesForOverview " + platform::ToJsonText(open) + " " +
                        platform::ToJsonText(waiting) + " " + platform::ToJsonText(finished) +
                        (loading ? " loading" : " refresh"));
    }
    void checkIfSearchedPlayerExists(const std::string& name) override {
        calls.push_back("checkIfSearchedPlayerExists " + name);
    }
    void startNewGame(const std::string& name) override { calls.push_back("startNewGame " + name); }
    void updateGames(bool playerSearch, bool randomSearch) override {
        calls.push_back(std::string("updateGames ") + (playerSearch ? "1" : "0") +
                        (randomSearch ? "1" : "0"));
    }
    void searchForRandomPlayer(bool existedBefore) override {
        calls.push_back(std::string("searchForRandomPlayer ") + (existedBefore ? "1" : "0"));
    }
    void cancelRandomSearch() override { calls.emplace_back("cancelRandomSearch"); }
};

// The real "MainMenu" scene at 540 × 960 on a later run (no first-start dialog).
class OlderLobbyFixture : public MenuFixture {
protected:
    OlderLobbyFixture() {
        test->Scenes().Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                                zumbra::scenes::mainmenu::Build);
        preferences->SetInt("notFirstRun", 1);
    }

    void StartOlderMenu() {
        test.LoadScene(zumbra::scenes::mainmenu::kSceneName);
        test.Step(2);
    }
    // A carrier made before the menu's first visit, with the recording client on it, so the menu
    // wires that client instead of making the shipped one.
    RecordingOlderClient& StartWithRecordingClient() {
        const std::string name(MainMenu_PersistantObject::objectName);
        engine::GameObject& carrier = test->Scenes().CreateObject(name, name);
        carrier.AddComponent<MainMenu_PersistantObject>();
        auto& client = carrier.AddComponent<RecordingOlderClient>();
        carrier.KeepAcrossLoads();
        StartOlderMenu();
        return client;
    }

    // The overview built as the overlay builds it once the client has answered with `games`.
    void BuildOverview(const platform::Json& games, const std::string& displayName = "Ana") {
        auto* client = Overlay().MenuPlayFab_Controller.Get();
        client->games = games;
        Overlay().DisplayName = displayName;
        Overlay().GetGamesCallback();
        Overlay().GetDisplayNamesForOverviewCallback(Named(client->GetWaitingGames(), "w"),
                                                     Named(client->GetOpenGames(), "o"),
                                                     Named(client->GetFinishedGames(), "f"));
    }

    [[nodiscard]] MultiPlayerMenu_Controller& Overview() {
        return *test.Find("MultiPlayerMenu")->GetComponent<MultiPlayerMenu_Controller>();
    }
    [[nodiscard]] static engine::GameObject& Box(
        const MultiPlayerMenu_Controller::Object& container) {
        return *container->Child(0);
    }

    [[nodiscard]] MainMenu_PersistantObject& Carrier() {
        return *test.Find(MainMenu_PersistantObject::objectName)
                    ->GetComponent<MainMenu_PersistantObject>();
    }
    [[nodiscard]] Brontix::MultiPlayerLoadingController& Overlay() {
        return *test.Find("MultiPlayerLoading")
                    ->GetComponent<Brontix::MultiPlayerLoadingController>();
    }
    [[nodiscard]] bool PictureOn(std::string_view name) {
        engine::GameObject* object = test.Find(name);
        return object != nullptr && object->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    [[nodiscard]] bool Interactable(std::string_view name) {
        return test.Find(name)->GetComponent<engine::ui::Button>()->Interactable();
    }
    [[nodiscard]] int MainButtonsInteractable() {
        int count = 0;
        for (const char* name :
             {"SinglePlayerButton", "MultiPlayerButton", "OptionMenuButton", "BrontixLogo"}) {
            count += Interactable(name) ? 1 : 0;
        }
        return count;
    }
    void Click(std::string_view name) {
        test.Find(name)->GetComponent<engine::ui::Button>()->Click();
    }
};

}  // namespace menutest
