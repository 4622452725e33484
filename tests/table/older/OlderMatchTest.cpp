/*
 * Plays matches on the older table through its buttons and cards, then checks the screen, the
 * preferences and the active scene. Tests build an OlderTable, enter through the menu or straight
 * into the table, let the scripted player move, and step the runtime so that delayed work is done
 * before the asserts. The text under the preference key "singlePlayer" ties the cases together:
 * the table writes it, the menu's resume path depends on it, and SavedMatchStore reads it back.
 * The seeded test compares the whole run of such writes with a recorded file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "table/older/FinishFormController.h"
#include "table/rules/SavedMatch.h"
#include "table/rules/Scoring.h"
#include "table/storage/SavedMatchStore.h"
#include "tests/support/table/RecordingPreferences.h"
#include "tests/table/older/OlderTableFixture.h"

namespace {

using oldertest::OlderTable;

// Goes through Table(), which dereferences the camera's controller unchecked, so call it only
// while the "Game" scene is loaded.
std::string FormPoints(OlderTable& table) {
    return table.Table().finishForm_Controller->finishFormPoints->Text();
}

// A whole match against the computer, tapped by name through the real components.
TEST(OlderMatch, PlaysToTheFinishFormAndCountsTheMatch) {
    OlderTable table;
    table.StartFromMenu();
    ASSERT_TRUE(table.PlayToTheEnd());
    // Gives the form time to come down from its parked place above the table; its position is
    // checked below.
    table.runtime.StepSeconds(2.0);

    // Place 0 is the player's side, 2 the computer's and 1 the board between them.
    const int mine = table.Place(0).TotalScore;
    const int theirs = table.Place(2).TotalScore;
    EXPECT_TRUE(zumbra::rules::IsMatchOver(mine, theirs));
    // Totals of 12 and 9 must read "12 : 9", the player's first.
    EXPECT_EQ(FormPoints(table), std::to_string(mine) + " : " + std::to_string(theirs));
    // The places and the rules engine each hold the totals, so both copies are compared.
    const auto& engineTable = table.Table().Engine()->CurrentTable();
    EXPECT_EQ(engineTable.playerScores.totalScore, mine);
    EXPECT_EQ(engineTable.enemyScores.totalScore, theirs);
    // A newly made store reads the figures back, so the check covers what the table wrote and not
    // a value held in a controller.
    const zumbra::rules::Statistics statistics =
        Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).ReadStatistics();
    EXPECT_EQ(statistics.amountOfGames, 1);
    EXPECT_EQ(statistics.wins, mine > theirs ? 1 : 0);
    const auto saved = Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).LoadGame();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->finished);

    // The form stands at (W/2, 0.55 H) and the back arrow no longer takes taps.
    engine::GameObject* group = table.Table().finishFormBackground->Parent();
    const engine::Vector2 size = Marrowgate::UI::DrawnSize(table.Driver().background.Get());
    EXPECT_NEAR(group->Transform().Position().x, size.x / 2.0F, 1e-3);
    EXPECT_NEAR(group->Transform().Position().y, 0.55F * size.y, 1e-3);
    EXPECT_FALSE(table.runtime.Find("BackArrow")->GetComponent<engine::HitBox>()->Enabled());

    // Child 3 of the form's group holds the back (0) and rematch (1) buttons.
    EXPECT_EQ(group->Child(3)->Child(0), table.Driver().finishFormBackButton.Get());
    EXPECT_EQ(group->Child(3)->Child(1), table.Driver().finishFormRematchButton.Get());
    // Cleared first, so that the true expected at the end can come only from this click.
    table.Carrier()->returnFromSinglePlayer = false;
    table.runtime.Find("FinishFormBackButton")->GetComponent<engine::ui::Button>()->Click();
    // The click asks for a scene change; these frames let it happen before the active scene is
    // read.
    table.runtime.Step(2);
    EXPECT_EQ(table.runtime->Scenes().ActiveSceneName(), "MainMenu");
    // StartFromMenu takes the resume path whenever this key exists, so a finished match left by
    // the form must not leave it behind.
    EXPECT_FALSE(table.preferences->HasKey("singlePlayer"));
    EXPECT_TRUE(table.Carrier()->returnFromSinglePlayer);
}

TEST(OlderMatch, TheRematchButtonDeletesTheSaveAndDealsANewMatch) {
    OlderTable table;
    table.StartFromMenu();
    ASSERT_TRUE(table.PlayToTheEnd());
    table.runtime.StepSeconds(2.0);
    table.runtime.Find("FinishFormRematchButton")->GetComponent<engine::ui::Button>()->Click();
    table.runtime.Step(2);
    // The scene has the same name before and after a rematch, so this alone proves little; the
    // unfinished save below shows that a new match replaced the old one.
    EXPECT_EQ(table.runtime->Scenes().ActiveSceneName(), "Game");
    const auto saved = Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).LoadGame();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->finished);
    // Three cards in hand mean that the opening deal was saved before any move was made.
    EXPECT_EQ(saved->table.playerCards.size(), 3U);
}

// The back arrow keeps the save; the menu offers it and the resumed table holds the same hands.
TEST(OlderMatch, LeavesByTheBackArrowAndResumesTheSameHands) {
    OlderTable table;
    table.StartFromMenu();
    // Three moves use up the three cards dealt, so the round ends and the latest save is one made
    // between rounds.
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(table.WaitForTurn());
        ASSERT_TRUE(table.PlayOneMove());
    }
    // Waits for the next round's deal, so the lists taken below are the new hands, which the save
    // itself does not yet hold.
    ASSERT_TRUE(table.WaitForTurn());
    // Kept as values, because the place controllers belong to a scene that is about to be left.
    const zumbra::rules::CardList hand = table.Place(0).RulesCards();
    const zumbra::rules::CardList board = table.Place(1).RulesCards();
    ASSERT_TRUE(table.runtime.Tap("BackArrow"));
    table.runtime.Step(2);
    EXPECT_EQ(table.runtime->Scenes().ActiveSceneName(), "MainMenu");
    // The key must survive, or the second StartFromMenu would start a new match instead of
    // resuming.
    EXPECT_TRUE(table.preferences->HasKey("singlePlayer"));
    EXPECT_TRUE(table.Carrier()->returnFromSinglePlayer);

    // A save between rounds holds the undealt cards in order, so the resumed deal is the same.
    table.StartFromMenu();
    ASSERT_TRUE(table.WaitForTurn());
    EXPECT_EQ(table.Place(0).RulesCards(), hand);
    EXPECT_EQ(table.Place(1).RulesCards(), board);
}

// A finished match as saved: the finish form is the only way on.
constexpr const char* kFinishedSave =
    R"({"turn":true,"finished":true,"playerScores":{"totalScore":12,"zumbraScore":0,)"
    R"("coinSevenScore":0,"sevenScore":0,"coinScore":0,"cardsScore":22},"enemyScores":)"
    R"({"totalScore":9,"zumbraScore":0,"coinSevenScore":0,"sevenScore":0,"coinScore":0,)"
    R"("cardsScore":18},"game":4,"lastCapturer":true,"secondsPlayed":300})";

// Matches on the file's stem, so folder and extension do not matter. The count covers the device's
// history so far, so callers compare a count before an action with one after it.
std::size_t Clicks(const engine::audio::RecordingAudioDevice& device) {
    return static_cast<std::size_t>(
        std::count_if(device.History().begin(), device.History().end(),
                      [](const auto& played) { return played.file.stem() == "Alert-Button"; }));
}

// Each way out clicks once (the carrier's player is the only one), and records on the carrier
// that a single-player table was left unless it stays on the table; only the back arrow keeps
// the saved match.
TEST(OlderMatch, EachExitClicksOnceAndLeavesForItsScene) {
    struct Exit {
        const char* button;
        // True starts from kFinishedSave, so the form is up at once; false starts a new match and
        // leaves it on the player's turn.
        bool fromFinishedMatch;
        const char* scene;
        bool marksTheCarrier;
        // True demands the very same save text after leaving; false demands that no finished match
        // remains.
        bool keepsTheSave;
    };
    const Exit exits[] = {
        {"BackArrow", false, "MainMenu", true, true},
        {"FinishFormBackButton", true, "MainMenu", true, false},
        {"FinishFormRematchButton", true, "Game", false, false},
    };
    // A fresh table for each row keeps preferences, carrier and sound history from leaking into
    // the next.
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.button);
        OlderTable table;
        // Shared with the audio service, so the test can still read the history after handing the
        // device over.
        auto device = std::make_shared<engine::audio::RecordingAudioDevice>();
        auto& audio = table.runtime->Get<engine::audio::Audio>();
        audio.SetAssetFolder(ZUMBRA_DEFAULT_ASSET_DIR);
        audio.SetDevice(device);
        table.preferences->SetInt("sound", 1);
        if (exit.fromFinishedMatch) {
            // Written before the menu loads, so StartFromMenu finds the key and goes through the
            // resume button.
            table.preferences->SetString("singlePlayer", kFinishedSave);
        }
        table.StartFromMenu();
        if (exit.fromFinishedMatch) {
            table.runtime.StepSeconds(2.0);
            ASSERT_TRUE(table.FinishShown());
        } else {
            ASSERT_TRUE(table.WaitForTurn());
        }
        // Read once the table is ready, so that writes made while starting are already in the text
        // compared later.
        const std::string save = table.preferences->GetString("singlePlayer");
        table.Carrier()->returnFromSinglePlayer = false;
        // The taps in the menu may have clicked already, so only the difference counts.
        const std::size_t clicks = Clicks(*device);
        ASSERT_TRUE(table.runtime.Tap(exit.button));
        table.runtime.Step(2);
        EXPECT_EQ(Clicks(*device), clicks + 1);
        EXPECT_EQ(table.runtime->Scenes().ActiveSceneName(), exit.scene);
        EXPECT_EQ(table.Carrier()->returnFromSinglePlayer, exit.marksTheCarrier);
        if (exit.keepsTheSave) {
            EXPECT_EQ(table.preferences->GetString("singlePlayer"), save);
        } else {
            // Two outcomes pass: the form's back button leaves no save, while the rematch leaves a
            // new, unfinished one.
            const auto saved =
                Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).LoadGame();
            EXPECT_TRUE(!saved || !saved->finished);
        }
    }
}

// A finished save shows the form again, without counting the match twice or an advert countdown.
TEST(OlderMatch, AResumedFinishedMatchShowsTheFormWithoutStatistics) {
    OlderTable table;
    table.StartFromMenu();
    ASSERT_TRUE(table.PlayToTheEnd());
    table.runtime.StepSeconds(2.0);
    // Loads the menu directly, because the form's own back button would delete the finished save
    // this test resumes.
    table.runtime->Scenes().Load("MainMenu");
    table.runtime.Step(2);
    table.StartFromMenu();
    table.runtime.StepSeconds(2.0);
    EXPECT_TRUE(table.FinishShown());
    const zumbra::rules::Statistics statistics =
        Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).ReadStatistics();
    EXPECT_EQ(statistics.amountOfGames, 1);
    auto* animations = table.Driver().animation_Controller.Get();
    EXPECT_FALSE(animations->CallPending("ShowAdCountdownView"));
}

// The text breaks off after a key, so it cannot be parsed, yet the preference exists and the menu
// still goes through its resume button. The table must then deal afresh, three cards to the hand
// and four to the board, and overwrite the text.
TEST(OlderMatch, ACorruptSaveIsReplacedByANewMatch) {
    OlderTable table;
    table.preferences->SetString("singlePlayer", "{\"broken\":");
    table.StartFromMenu();
    EXPECT_EQ(table.Place(0).Cards().size(), 3U);
    const auto saved = Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).LoadGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->table.boardCards.size(), 4U);
}

using testsupport::RecordingPreferences;

// With the same seed and the same choices the older table writes the newer table's saves at
// every write point, less the clock's seconds.
TEST(OlderMatch, WritesTheNewerTablesSavesOfASeededMatch) {
    // The recorded saves belong to this seed; another would deal other cards.
    OlderTable table({}, 23);
    // Replaces the fixture's store before any scene loads. The cast back is valid because the
    // object was made on the spot.
    auto& recorder = static_cast<RecordingPreferences&>(
        table.runtime->Set<platform::PreferencesStore>(std::make_unique<RecordingPreferences>()));
    // The fixture's pointer still names the replaced store, and the new one lacks the setting the
    // constructor wrote, so both are renewed.
    table.preferences = &recorder;
    recorder.SetInt("notFirstRun", 1);
    table.StartWithoutCarrier();
    ASSERT_TRUE(table.PlayToTheEnd());
    std::vector<std::string> played;
    for (const std::string& text : recorder.saves) {
        const std::string withoutClock =
            zumbra::rules::ReplaceSecondsPlayed(text, 0).value_or(text);
        // With the seconds set to 0, neighbouring writes that differed only in time become equal
        // and count once: A, A, B, A becomes A, B, A. The recorded lines are not folded this way.
        if (played.empty() || played.back() != withoutClock) {
            played.push_back(withoutClock);
        }
    }
    std::ifstream in(ZUMBRA_SEEDED_MATCH_SAVES);
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) {
        recorded.push_back(zumbra::rules::ReplaceSecondsPlayed(line, 0).value_or(line));
    }
    // A file that cannot be opened yields no lines and stops here.
    ASSERT_FALSE(recorded.empty());
    // Must be fatal, since the loop indexes both lists by one length.
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i], recorded[i]) << "save " << i;
    }
}

}  // namespace
