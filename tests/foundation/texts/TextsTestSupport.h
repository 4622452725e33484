/*
 * Gives the text tests a StaticTexts whose language they can switch and whose log they can read
 * back, and a short way to build the dictionaries they load into it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "foundation/texts/LanguageDictionary.h"
#include "foundation/texts/StaticTexts.h"

namespace Marrowgate::Helpers::support {

// A StaticTexts whose device language the test sets, with its log lines captured.
class TextsUnderTest {
public:
    TextsUnderTest() {
        logger_->set_pattern("%v");
        // The lambda keeps a pointer to this object and reads the field on each call, so a later
        // assignment takes effect, but the object must stay where it was built.
        texts.SetDeviceLanguageSource([this] { return deviceLanguage; });
        texts.SetLogger(logger_);
    }

    [[nodiscard]] std::vector<std::string> LogLines() const {
        std::vector<std::string> lines = sink_->last_formatted();
        for (std::string& line : lines) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
        }
        return lines;
    }
    [[nodiscard]] std::size_t LogLineCount() const { return LogLines().size(); }

    std::string deviceLanguage = "English";
    StaticTexts texts;

private:
    // Must stand before the logger, which is built from it. It keeps the latest 256 messages, so a
    // count of lines never goes beyond that.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    std::shared_ptr<spdlog::logger> logger_ = std::make_shared<spdlog::logger>("texts", sink_);
};

inline LanguageDictionary Table(
    std::string name, std::vector<std::pair<Enums::LocalizedTextType, std::string>> rows) {
    std::vector<Domain::LocalizedStringDatum> data;
    for (auto& [type, text] : rows) {
        data.push_back({type, std::move(text)});
    }
    return LanguageDictionary(std::move(name), std::move(data));
}

}  // namespace Marrowgate::Helpers::support
