/*
 * Connects the text holder to the running app. The wake step gives StaticTexts its language
 * source, logger, build version and links; the start step then sets the frame rate and hands over
 * the language tables. The review texts take their match count from the preferences store, and the
 * pictures are picked by the current language index.
 */
#include "foundation/helpers/StaticValues.h"

#include <cstddef>
#include <utility>

#include "engine/Runtime.h"
#include "foundation/helpers/RuntimeLogger.h"
#include "foundation/texts/LanguageDictionaryFile.h"
#include "platform/DeviceServices.h"
#include "platform/PreferencesStore.h"
#include "table/rules/Statistics.h"

namespace Marrowgate::Helpers {

void StaticValues::KeptWake() {
    // The lambda keeps this pointer and uses it at every language lookup, so the source must not
    // be called once the runtime is gone.
    engine::Runtime* runtime = &GetRuntime();
    // The language is looked up at every call: the device may switch it while the app runs.
    SetDeviceLanguageSource([runtime]() -> std::string {
        const auto* device = runtime->Find<platform::DeviceServices>();
        return device == nullptr ? std::string("English") : device->SystemLanguage();
    });
    SetLogger(MakeRuntimeLogger(runtime->Log(), "StaticValues"));
    if (const auto* device = runtime->Find<platform::DeviceServices>()) {
        SetBuildVersion(device->BuildVersion());
    }
    // The installation's addresses, when the app put them in the runtime.
    if (const auto* links = runtime->Find<AppLinks>()) {
        SetLinks(*links);
    }
}

void StaticValues::Start() {
    GetRuntime().Time().SetTargetFrameRate(targetFrameRate);
    // A copy, so that the scene data in `dictionaries` stays as configured while the file's tables
    // are appended. Two configured tables and a file with three make a list of five.
    std::vector<LanguageDictionary> tables = dictionaries;
    if (dictionariesFile) {
        LanguageDictionaryLoad load = LoadLanguageDictionaries(*dictionariesFile);
        if (load.Ok()) {
            for (LanguageDictionary& table : load.dictionaries) {
                tables.push_back(std::move(table));
            }
        } else {
            GetRuntime().Log().Error("Language tables not loaded: " + load.error);
        }
    }
    // Reached on every path: with no file, or one that failed to load, the configured tables are
    // still handed over.
    LoadTables(std::move(tables));
}

// Reads the record anew at each call and passes the count to the StaticTexts overload that takes a
// number. The using declarations in the class keep that overload visible next to this one.
std::string StaticValues::GetReviewDialogMessageString() const {
    return GetReviewDialogMessageString(AmountOfGamesPlayed());
}

std::string StaticValues::GetReviewDialogRecommendMessageString() const {
    return GetReviewDialogRecommendMessageString(AmountOfGamesPlayed());
}

// A missing store or key returns before anything is parsed; a record that yields 0 gets its own
// warning, so the log tells the two cases apart.
int StaticValues::AmountOfGamesPlayed() const {
    engine::Runtime& runtime = GetRuntime();
    const auto* preferences = runtime.Find<platform::PreferencesStore>();
    if (preferences == nullptr || !preferences->HasKey("statistics")) {
        runtime.Log().Warning("No statistics record; the review texts count 0 matches.");
        return 0;
    }
    const int amountOfGames =
        zumbra::rules::ReadStatistics(preferences->GetString("statistics")).amountOfGames;
    // A record is first written at the end of a counted match, so 0 means the count is
    // missing or unreadable.
    if (amountOfGames == 0) {
        runtime.Log().Warning(
            "The statistics record has no readable amountOfGames; the review texts count 0 "
            "matches.");
    }
    return amountOfGames;
}

const std::optional<engine::Sprite>& StaticValues::getSinglePlayerButtonSprite() const {
    return OfCurrentLanguage(singlePlayerButtons);
}

const std::optional<engine::Sprite>& StaticValues::getMultiPlayerButtonSprite() const {
    return OfCurrentLanguage(multiPlayerButtons);
}

const std::optional<engine::Sprite>& StaticValues::getNoPlayerFoundSprite() const {
    return OfCurrentLanguage(noPlayerFound);
}

const std::optional<engine::Sprite>& StaticValues::OfCurrentLanguage(
    const Pictures& pictures) const {
    // The index is not checked here, so CurrentLanguageIndex must stay below languageCount. The
    // result refers into this component's own array and must not outlive it.
    return pictures[static_cast<std::size_t>(CurrentLanguageIndex())];
}

}  // namespace Marrowgate::Helpers
