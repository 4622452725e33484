/*
 * Keeps the saved match and the statistics as text under separate keys of the preferences store.
 * Writers change their keys first and then call Save once. A missing store is tolerated
 * throughout: reads give empty results and writes are skipped.
 */
#include "table/storage/SavedMatchStore.h"

#include <string>

namespace Marrowgate::Controllers {

SavedMatchStore::SavedMatchStore(platform::PreferencesStore* preferences, engine::LogSink& log)
    : preferences_(preferences), log_(&log) {}

SavedMatchStore::SavedMatchStore(engine::Runtime& runtime)
    : SavedMatchStore(runtime.Find<platform::PreferencesStore>(), runtime.Log()) {}

// Logs as well as tests, so it is meant for operations whose loss should be noticed; HasSavedMatch
// makes the same test silently.
bool SavedMatchStore::Available() const {
    if (preferences_ == nullptr) {
        log_->Error("No preferences store installed: the match and statistics are not kept");
        return false;
    }
    return true;
}

bool SavedMatchStore::HasSavedMatch() const {
    return preferences_ != nullptr && preferences_->HasKey(SinglePlayerKey);
}

void SavedMatchStore::SaveGame(const zumbra::rules::MatchState& match) {
    if (!Available()) {
        return;
    }
    preferences_->DeleteKey(SinglePlayerKey);
    preferences_->SetString(SinglePlayerKey, zumbra::rules::WriteSavedMatch(match));
    preferences_->Save();
}

std::optional<zumbra::rules::MatchState> SavedMatchStore::LoadGame() {
    if (!Available() || !preferences_->HasKey(SinglePlayerKey)) {
        return std::nullopt;
    }
    zumbra::rules::SavedMatchRead read =
        zumbra::rules::ReadSavedMatch(preferences_->GetString(SinglePlayerKey));
    if (read.match) {
        return read.match;
    }
    // The error is logged before the text is deleted, as the reason is not kept anywhere else.
    log_->Error("The saved match cannot be resumed and is deleted: " + read.error);
    DeleteSavedMatch();
    return std::nullopt;
}

void SavedMatchStore::DeleteSavedMatch() {
    if (!Available()) {
        return;
    }
    preferences_->DeleteKey(SinglePlayerKey);
    preferences_->Save();
}

// Starts from HasSavedMatch, so a clock write without a store or a save stays silent. The old text
// is left untouched when the replacement fails.
void SavedMatchStore::ReplaceSecondsPlayed(int secondsPlayed) {
    if (!HasSavedMatch()) {
        return;
    }
    std::optional<std::string> replaced = zumbra::rules::ReplaceSecondsPlayed(
        preferences_->GetString(SinglePlayerKey), secondsPlayed);
    if (!replaced) {
        return;
    }
    preferences_->DeleteKey(SinglePlayerKey);
    preferences_->SetString(SinglePlayerKey, *replaced);
    preferences_->Save();
}

zumbra::rules::Statistics SavedMatchStore::ReadStatistics() const {
    if (preferences_ == nullptr || !preferences_->HasKey(StatisticsKey)) {
        return {};
    }
    return zumbra::rules::ReadStatistics(preferences_->GetString(StatisticsKey));
}

// The update is worked out before the store is checked, so without a store the caller still gets a
// result, counted from an empty record.
zumbra::rules::StatisticsUpdate SavedMatchStore::CreateStatistics(bool win, int secondsPlayed) {
    zumbra::rules::StatisticsUpdate update =
        zumbra::rules::UpdateStatistics(ReadStatistics(), win, secondsPlayed);
    if (!Available()) {
        return update;
    }
    preferences_->SetString(StatisticsKey, zumbra::rules::WriteStatistics(update.record));
    // The key is only ever set here; an update without the dialog leaves an earlier 1 in place.
    if (update.showDialog) {
        preferences_->SetInt(ShowDialogKey, 1);
    }
    preferences_->Save();
    return update;
}

}  // namespace Marrowgate::Controllers
