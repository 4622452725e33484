#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/table/RecordingPreferences.h"
#include "tests/table/singleplayer/GameSceneFixture.h"

namespace singleplayertest {
namespace {

using testsupport::RecordingPreferences;

// Every save a seeded match writes, from the first deal to the finished save, with the match
// clock's own writes (which change only "secondsPlayed") folded into the save before them.
std::vector<std::string> PlaySeededMatch() {
    GameScene scene(23, false);
    auto& recorder = static_cast<RecordingPreferences&>(
        scene.runtime->Set<platform::PreferencesStore>(std::make_unique<RecordingPreferences>()));
    scene.preferences = &recorder;
    scene.Load();
    EXPECT_TRUE(scene.PlayToTheEnd());
    std::vector<std::string> moves;
    std::string last;
    for (const std::string& text : recorder.saves) {
        const auto withoutClock = zumbra::rules::ReplaceSecondsPlayed(text, 0).value_or(text);
        if (withoutClock != last) {
            moves.push_back(text);
            last = withoutClock;
        }
    }
    return moves;
}

std::vector<std::string> ReadFixture() {
    std::ifstream in(ZUMBRA_SEEDED_MATCH_SAVES);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The table plays a seeded match exactly as it was recorded: every save, in order, byte for byte
// (cards, piles, scores, turn, game, last capturer and the clock's seconds at each move).
TEST(SeededMatchSaves, EverySaveOfASeededMatchIsTheRecordedOne) {
    const std::vector<std::string> played = PlaySeededMatch();
    if (std::getenv("ZUMBRA_RECORD_SEEDED_MATCH") != nullptr) {
        std::ofstream out(ZUMBRA_SEEDED_MATCH_SAVES);
        for (const std::string& save : played) {
            out << save << '\n';
        }
        GTEST_SKIP() << "recorded " << played.size() << " saves";
    }
    const std::vector<std::string> recorded = ReadFixture();
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_EQ(played[i], recorded[i]) << "save " << i;
    }
}

}  // namespace
}  // namespace singleplayertest
