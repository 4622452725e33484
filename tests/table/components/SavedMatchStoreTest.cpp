/*
 * Saves a match to the preferences, loads it back and checks how broken or absent data is handled.
 * SaveGame writes one JSON string under a single key, LoadGame parses it or deletes it, and
 * ReplaceSecondsPlayed edits it in place. Statistics live under a key of their own. Each test
 * installs an in-memory store and reads the raw strings beside the parsed results, because key
 * order is checked too. A last test leaves the store out altogether.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/MemoryPreferencesStore.h"
#include "table/storage/SavedMatchStore.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

using Marrowgate::Controllers::SavedMatchStore;
using zumbra::rules::Card;
using zumbra::rules::MatchState;

// A table dealt 3, 4, 3 with the rest in the deck, as the places hold it.
class SavedTable : public ::testing::Test {
protected:
    SavedTable() {
        auto memory = std::make_unique<platform::MemoryPreferencesStore>();
        preferences = memory.get();
        fixture.runtime->Set<platform::PreferencesStore>(std::move(memory));
        for (int n = 0; n < 10; ++n) {
            // Cards 0 to 2 go to the player, 3 to 6 to the board and 7 to 9 to the enemy.
            fixture.Place(n < 3 ? 0 : n < 7 ? 1 : 2).AddCard(fixture.Card(n));
        }
        fixture.Place(0).SetCounters({4, 1, 0, 1, 2, 0});
        fixture.Place(2).SetCounters({6, 0, 1, 0, 3, 0});
    }

    MatchState FromPlaces() {
        MatchState match;
        match.table.playerCards = fixture.Place(0).RulesCards();
        match.table.boardCards = fixture.Place(1).RulesCards();
        match.table.enemyCards = fixture.Place(2).RulesCards();
        // The ten dealt cards are left out, so the deck holds the other thirty and no card appears
        // twice in the match.
        for (int n = 10; n < Card::Count; ++n) {
            match.table.deckCards.push_back(Card::At(n));
        }
        match.table.playerScores = fixture.Place(0).Counters();
        match.table.enemyScores = fixture.Place(2).Counters();
        match.table.lastCapturer = zumbra::rules::Side::Player;
        match.turn = true;
        match.game = 3;
        match.secondsPlayed = 95;
        return match;
    }
    // A new store object is made for every call, so nothing can pass from one call to the next
    // except through the preferences.
    SavedMatchStore Store() { return SavedMatchStore(fixture.runtime.Runtime()); }
    std::string Saved() { return preferences->GetString("singlePlayer"); }

    TableFixture fixture;
    platform::MemoryPreferencesStore* preferences = nullptr;
};

TEST_F(SavedTable, ResumesThePlacesAsTheyWereSaved) {
    const MatchState match = FromPlaces();
    Store().SaveGame(match);
    // One SaveGame must cause exactly one save of the preferences.
    EXPECT_EQ(preferences->SaveCount(), 1U);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: turn comes first, then the player's cards.
    EXPECT_EQ(Saved().rfind(R"({"turn":true,"playerCards":)", 0), 0U);

    TableFixture resumed;
    // The preferences travel as JSON text into a second table with its own runtime, as they would
    // after a restart. No object is shared with the first table.
    auto copied = std::make_unique<platform::MemoryPreferencesStore>();
    copied->ReplaceFromJson(preferences->ToJson());
    resumed.runtime->Set<platform::PreferencesStore>(std::move(copied));
    const auto loaded = SavedMatchStore(resumed.runtime.Runtime()).LoadGame();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, match);
    const std::array<const zumbra::rules::CardList*, 3> lists{
        &loaded->table.playerCards, &loaded->table.boardCards, &loaded->table.enemyCards};
    for (std::size_t p = 0; p < 3; ++p) {
        for (Card card : *lists[p]) {
            // Cards are added in the loaded order, and the comparison below covers order as well
            // as content.
            resumed.Place(p).AddCard(resumed.Card(card.DeckNumber()));
        }
        EXPECT_EQ(resumed.Place(p).RulesCards(), fixture.Place(p).RulesCards());
    }
    resumed.Place(0).SetCounters(loaded->table.playerScores);
    EXPECT_EQ(resumed.Place(0).Counters(), fixture.Place(0).Counters());
}

TEST_F(SavedTable, DeletesASaveThatCannotBeResumed) {
    // The cases are text that doesn't parse, an object without the needed fields, a match already
    // finished and a card whose category, 7, is outside 0 to 3.
    const std::vector<std::string> broken{
        "not json",
        "{}",
        R"({"turn":true,"finished":true,"playerCards":[]})",
        R"({"turn":true,"playerCards":[{"category":7,"value":1}]})",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        preferences->SetString("singlePlayer", text);
        EXPECT_FALSE(Store().LoadGame().has_value());
        // The bad save has to go, or the same failure would come back at every load.
        EXPECT_FALSE(preferences->HasKey("singlePlayer"));
    }
    EXPECT_TRUE(fixture.runtime.Log().Contains("cannot be resumed", engine::LogLevel::Error));
}

TEST_F(SavedTable, TheClocksWriteKeepsSecondsPlayedLastAndNeedsASave) {
    Store().ReplaceSecondsPlayed(12);
    // Without a saved match the clock's write must not create one, as an entry holding only
    // seconds couldn't be resumed.
    EXPECT_FALSE(preferences->HasKey("singlePlayer"));
    Store().SaveGame(FromPlaces());
    Store().ReplaceSecondsPlayed(96);
    // Changing the time keeps the field at the end of the object, and the text must still load.
    EXPECT_TRUE(Saved().ends_with(R"("lastCapturer":true,"secondsPlayed":96})"));
    EXPECT_EQ(Store().LoadGame()->secondsPlayed, 96);
}

TEST_F(SavedTable, BackAndRematchDeleteTheSave) {
    Store().SaveGame(FromPlaces());
    Store().DeleteSavedMatch();
    EXPECT_FALSE(Store().HasSavedMatch());
    EXPECT_FALSE(Store().LoadGame().has_value());
}

TEST_F(SavedTable, CountsFinishedMatchesAndAsksForAReviewEveryTenth) {
    struct Match {
        bool win;
        int seconds;
        // The expected numbers are wins, losses, games, total seconds, shortest and longest. The
        // second match adds 80 to 95 for 175 and becomes the shortest; the third brings the total
        // to 295 and becomes the longest.
        zumbra::rules::Statistics after;
    };
    const std::vector<Match> matches{
        {true, 95, {1, 0, 1, 95, 95, 95}},
        {false, 80, {1, 1, 2, 175, 80, 95}},
        {true, 120, {2, 1, 3, 295, 80, 120}},
    };
    for (const auto& match : matches) {
        Store().CreateStatistics(match.win, match.seconds);
        EXPECT_EQ(Store().ReadStatistics(), match.after);
    }
    EXPECT_EQ(preferences->GetString("statistics"),
              R"({"wins":2,"looses":1,"amountOfGames":3,"secondsPlayed":295,)"
              R"("minSecondsPlayed":80,"maxSecondsPlayed":120})");
    for (int count = 4; count <= 10; ++count) {
        SCOPED_TRACE(count);
        // The check comes before the match is recorded, so the last pass proves that nine matches
        // leave the key unset. The tenth then sets it to 1.
        EXPECT_FALSE(preferences->HasKey("showDialog"));
        Store().CreateStatistics(true, 100);
    }
    EXPECT_EQ(preferences->GetInt("showDialog"), 1);
}

TEST(SavedMatchStoreAlone, KeepsNothingAndSaysSoWithoutAPreferencesStore) {
    backends::headless::HeadlessRuntime runtime;
    SavedMatchStore store(runtime.Runtime());
    // With no preferences store in the runtime, saving and loading must come back empty-handed and
    // log an error rather than crash.
    store.SaveGame({});
    EXPECT_FALSE(store.HasSavedMatch());
    EXPECT_FALSE(store.LoadGame().has_value());
    EXPECT_TRUE(runtime.Log().Contains("No preferences store", engine::LogLevel::Error));
}

}  // namespace
}  // namespace tabletest
