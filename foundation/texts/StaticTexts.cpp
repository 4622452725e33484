/*
 * Answers requests for texts in the device's language, which is asked for anew at each request.
 * Once LoadTables has succeeded, GetLocalizedText looks in the configured tables first and falls
 * back to the built-in texts with a warning; before that it uses the built-in texts directly. The
 * invitation and review messages bypass the tables and come from the message builders. Links,
 * version, logger and language source can be replaced through the setters.
 */
#include "foundation/texts/StaticTexts.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "foundation/texts/MessageTexts.h"

#ifndef ZUMBRA_BUILD_VERSION
// Stands in when the build does not define the macro; SetBuildVersion can still replace it at run
// time.
#define ZUMBRA_BUILD_VERSION "0.0.0"
#endif

namespace Marrowgate::Helpers {

namespace {

constexpr std::string_view defaultTableName = "Default";

}  // namespace

// Usable without calling a setter: the device language reads as English, and texts come from the
// built-in ones until tables are loaded.
StaticTexts::StaticTexts()
    : deviceLanguage_([] { return std::string(LanguageName(Language::English)); }),
      buildVersion_(ZUMBRA_BUILD_VERSION),
      logger_(spdlog::default_logger()) {}

StaticTexts::~StaticTexts() = default;

// An empty source is ignored and the present one kept, because DeviceLanguageName calls it without
// a test.
void StaticTexts::SetDeviceLanguageSource(DeviceLanguageSource source) {
    if (source) {
        deviceLanguage_ = std::move(source);
    }
}

void StaticTexts::SetLinks(AppLinks links) {
    links_ = std::move(links);
}

void StaticTexts::SetBuildVersion(std::string buildVersion) {
    buildVersion_ = std::move(buildVersion);
}

// A null logger selects spdlog's default one, as the log calls do not test logger_.
void StaticTexts::SetLogger(std::shared_ptr<spdlog::logger> logger) {
    logger_ = logger ? std::move(logger) : spdlog::default_logger();
}

bool StaticTexts::LoadTables(std::vector<LanguageDictionary> dictionaries) {
    if (loadAttempted_) {
        return isInitialized_;
    }
    // Set before the checks, so a failed load is final as well: after an empty list, a second call
    // with good tables still returns false.
    loadAttempted_ = true;
    if (dictionaries.empty()) {
        logger_->error("Dictionaries aren't defined.");
        return false;
    }
    // Filled locally and moved into the object only when the whole list has passed, so a repeated
    // name leaves no half-built state. It stores positions, which stay right when the vector is
    // moved.
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
        const LanguageDictionary& table = dictionaries[i];
        // A table with a repeated row is reported but still used; its missing rows fall back one
        // by one in GetLocalizedText. A repeated table name, by contrast, refuses the whole load.
        if (!table.Problem().empty()) {
            logger_->error("{}", table.Problem());
        }
        if (!byName.emplace(table.Name(), i).second) {
            logger_->error(
                "Language table \"{}\" is configured twice; the built-in texts are used instead.",
                table.Name());
            return false;
        }
    }
    dictionaries_ = std::move(dictionaries);
    languageDictionary_ = std::move(byName);
    isInitialized_ = true;
    return true;
}

std::string StaticTexts::DeviceLanguageName() const {
    return deviceLanguage_();
}

Language StaticTexts::CurrentLanguage() const {
    return LanguageFromDeviceName(DeviceLanguageName());
}

// Searches by the raw device name, not by the six built-in languages, so a table named "Catalan"
// can serve a Catalan device. Without one, "Default" is taken, and null means that neither exists.
const LanguageDictionary* StaticTexts::ChosenTable(const std::string& deviceLanguage) const {
    auto found = languageDictionary_.find(deviceLanguage);
    if (found == languageDictionary_.end()) {
        found = languageDictionary_.find(std::string(defaultTableName));
    }
    if (found == languageDictionary_.end()) {
        return nullptr;
    }
    return &dictionaries_[found->second];
}

// The two link members come from links_, so SetLinks changes them; the advert address is the same
// in all languages. Another member without a built-in row gives an empty string.
std::string StaticTexts::BuiltInText(Enums::LocalizedTextType type, Language language) const {
    switch (type) {
        case Enums::LocalizedTextType::QuorvexAdUrl:
            return links_.quorvexAdUrl;
        case Enums::LocalizedTextType::YoutubeVideo:
            return links_.youtubeVideoLinks[static_cast<std::size_t>(LanguageIndex(language))];
        default:
            break;
    }
    const TextRow* row = TextTable::RowOfMember(type);
    return row != nullptr ? std::string(row->Text(language)) : std::string();
}

void StaticTexts::LogFallback(std::string_view what, const std::string& deviceLanguage,
                              std::string_view reason) const {
    logger_->warn("No table text for {} in language \"{}\" ({}); the built-in text is used.", what,
                  deviceLanguage, reason);
}

std::string StaticTexts::GetLocalizedText(Enums::LocalizedTextType type) const {
    // Read once, so the table choice and the built-in fallback agree even if the source's answer
    // changes during the call.
    const std::string deviceLanguage = DeviceLanguageName();
    const Language language = LanguageFromDeviceName(deviceLanguage);
    // No warning is written in this case; a load that failed has already logged its error.
    if (!isInitialized_) {
        return BuiltInText(type, language);
    }
    const LanguageDictionary* table = ChosenTable(deviceLanguage);
    if (table == nullptr) {
        LogFallback(Enums::LocalizedTextTypeName(type), deviceLanguage,
                    "neither its table nor \"Default\" is configured");
        return BuiltInText(type, language);
    }
    std::optional<std::string_view> text = table->GetLocalizedText(type);
    // Only a missing row falls back; a row with empty text is returned as it is. If "Default"
    // serves a Catalan device and lacks the member, the built-in English text is used, without
    // trying another table.
    if (!text) {
        LogFallback(Enums::LocalizedTextTypeName(type), deviceLanguage,
                    "table \"" + table->Name() + "\" has no row for member " +
                        std::to_string(Enums::LocalizedTextTypeNumber(type)));
        return BuiltInText(type, language);
    }
    return std::string(*text);
}

std::string StaticTexts::Text(TextKey key) const {
    const TextRow& row = TextTable::Row(key);
    // A row without a member has no table key, so it is answered from its built-in text even when
    // tables are loaded.
    if (isInitialized_ && row.member) {
        return GetLocalizedText(*row.member);
    }
    return std::string(row.Text(CurrentLanguage()));
}

std::string StaticTexts::GetZumbraRoyalFeedbackForEmailString() const {
    return FeedbackMailSubject(buildVersion_);
}

std::string StaticTexts::GetQuorvexAdUrl() const {
    // Going through GetLocalizedText lets a table row override the address in links_.
    return GetLocalizedText(Enums::LocalizedTextType::QuorvexAdUrl);
}

std::string StaticTexts::GetYoutubeVideoLink() const {
    return GetLocalizedText(Enums::LocalizedTextType::YoutubeVideo);
}

std::string StaticTexts::getInviteMessageString(std::string_view name) const {
    // CurrentLanguage knows only the six built-in languages, so a Catalan device gets the English
    // invitation even if a Catalan table is loaded.
    return InviteMessage(CurrentLanguage(), name, links_.androidStoreLink, links_.iosStoreLink);
}

std::string StaticTexts::GetReviewDialogMessageString(int amountOfGames) const {
    return ReviewDialogMessage(CurrentLanguage(), amountOfGames);
}

std::string StaticTexts::GetReviewDialogRecommendMessageString(int amountOfGames) const {
    return ReviewDialogRecommendMessage(CurrentLanguage(), amountOfGames);
}

}  // namespace Marrowgate::Helpers
