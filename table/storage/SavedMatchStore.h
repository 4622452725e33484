#pragma once

#include <optional>
#include <string_view>

#include "engine/LogSink.h"
#include "engine/Runtime.h"
#include "platform/PreferencesStore.h"
#include "table/rules/SavedMatch.h"
#include "table/rules/Statistics.h"

namespace Marrowgate::Controllers {

// The single-player tables' stored state in the preferences store: the saved match
// ("singlePlayer"), the statistics record ("statistics") and the review trigger ("showDialog"),
// written and read through the rules core's JSON functions. Every write is followed by a save
// of the store. A short-lived object: make one where it is needed; it keeps no state.
//
// A saved match that the rules core refuses (see zumbra::rules::ReadSavedMatch) is logged,
// deleted and reported as none, so the caller starts a new match and the menu stops offering a
// save that cannot be resumed. Without an installed preferences store nothing is kept and an
// error is logged once per call.
class SavedMatchStore {
public:
    static constexpr std::string_view SinglePlayerKey = "singlePlayer";
    static constexpr std::string_view StatisticsKey = "statistics";
    static constexpr std::string_view ShowDialogKey = "showDialog";

    SavedMatchStore(platform::PreferencesStore* preferences, engine::LogSink& log);
    // The runtime's installed preferences store.
    explicit SavedMatchStore(engine::Runtime& runtime);

    [[nodiscard]] bool HasSavedMatch() const;
    // SaveGame: delete the key, set it to the match's JSON text, save.
    void SaveGame(const zumbra::rules::MatchState& match);
    // LoadGame's reading: none when there is no save or it cannot be resumed (then deleted).
    [[nodiscard]] std::optional<zumbra::rules::MatchState> LoadGame();
    // Deletes the saved match and saves the store (finish popup's back and rematch).
    void DeleteSavedMatch();
    // The match clock's write: replaces "secondsPlayed" of an existing save (it stays last) and
    // saves; does nothing without a save or when the save is not a JSON object.
    void ReplaceSecondsPlayed(int secondsPlayed);

    [[nodiscard]] zumbra::rules::Statistics ReadStatistics() const;
    // CreateStatistics: counts one finished match, writes the record, sets "showDialog" to 1 on
    // every tenth counted match, saves. Returns what was written.
    zumbra::rules::StatisticsUpdate CreateStatistics(bool win, int secondsPlayed);

private:
    [[nodiscard]] bool Available() const;

    platform::PreferencesStore* preferences_;
    engine::LogSink* log_;
};

}  // namespace Marrowgate::Controllers
