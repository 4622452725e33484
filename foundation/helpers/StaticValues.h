#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "foundation/helpers/SingletonBehaviour.h"
#include "foundation/texts/AppConstants.h"
#include "foundation/texts/LanguageDictionary.h"
#include "foundation/texts/StaticTexts.h"

namespace Marrowgate::Helpers {

// The one holder of the app's texts and constants, kept for the whole run and reached through
// StaticValues::Instance(). The texts and their rules are StaticTexts'; this component adds what
// needs the runtime: the device language (read anew at every call), the target frame rate, the
// language tables of the scene data loaded once in the start step, the statistics record for the
// review texts, the per-language pictures and the theme flag.
//
// Until the kept instance has started, every getter gives its built-in text in the device
// language, also when tables are configured.
class StaticValues : public SingletonBehaviour<StaticValues>, public StaticTexts {
public:
    using Pictures = std::array<std::optional<engine::Sprite>, languageCount>;

    static constexpr int targetFrameRate = 60;

    // Scene data, by language index.
    Pictures singlePlayerButtons;
    Pictures multiPlayerButtons;
    Pictures noPlayerFound;
    // Scene data: the configured language tables, and a data file with more of them (appended
    // after these, in file order). A file that cannot be read adds none and logs why.
    std::vector<LanguageDictionary> dictionaries;
    std::optional<std::filesystem::path> dictionariesFile;

    // True while the dark card artwork is on. Written by the theme controller only.
    bool themeFlag = false;

    [[nodiscard]] static constexpr const std::array<int, 3>& InitAmountOfCards() {
        return AppConstants::InitAmountOfCards;
    }
    [[nodiscard]] static constexpr const std::array<float, 3>& CardScaleFactor() {
        return AppConstants::CardScaleFactor;
    }
    [[nodiscard]] static constexpr const std::array<bool, 3>& PlacesSelectable() {
        return AppConstants::PlacesSelectable;
    }
    static constexpr std::string_view IsDarkModeOn = AppConstants::IsDarkModeOn;

    [[nodiscard]] bool isInitialized() const { return IsInitialized(); }

    // The review and recommendation questions with the number of matches in the statistics
    // record (0, with one log line, when the record or its count is missing or unreadable).
    using StaticTexts::GetReviewDialogMessageString;
    using StaticTexts::GetReviewDialogRecommendMessageString;
    [[nodiscard]] std::string GetReviewDialogMessageString() const;
    [[nodiscard]] std::string GetReviewDialogRecommendMessageString() const;

    // The picture of the device language's index; none where the scene data left a slot empty.
    [[nodiscard]] const std::optional<engine::Sprite>& getSinglePlayerButtonSprite() const;
    [[nodiscard]] const std::optional<engine::Sprite>& getMultiPlayerButtonSprite() const;
    [[nodiscard]] const std::optional<engine::Sprite>& getNoPlayerFoundSprite() const;

protected:
    void KeptWake() override;
    void Start() override;

private:
    [[nodiscard]] int AmountOfGamesPlayed() const;
    [[nodiscard]] const std::optional<engine::Sprite>& OfCurrentLanguage(
        const Pictures& pictures) const;
};

}  // namespace Marrowgate::Helpers
