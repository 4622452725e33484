/*
 * Reads language tables in three layers: a file becomes text, the text becomes a JSON document,
 * and the document becomes tables, each row passing through ReadRow. Each layer can also be
 * entered directly. The first error ends the work and travels back up as the error of an otherwise
 * empty result, with the outer layers adding where it happened.
 */
#include "foundation/texts/LanguageDictionaryFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Marrowgate::Helpers {

namespace {

// Pairs an empty table list with the message. The message must not be empty, because Ok() judges
// by it alone.
LanguageDictionaryLoad Failure(std::string error) {
    return LanguageDictionaryLoad{{}, std::move(error)};
}

// The row, or none with *error naming what is wrong.
std::optional<Domain::LocalizedStringDatum> ReadRow(const nlohmann::json& row, std::string* error) {
    if (!row.is_object()) {
        *error = "is not an object";
        return std::nullopt;
    }
    auto member = row.find("_localizedTextType");
    if (member == row.end() || !member->is_number_integer()) {
        *error = "has no whole-number \"_localizedTextType\"";
        return std::nullopt;
    }
    // The number stays 64 bits wide until its range is checked, so a huge value cannot wrap round
    // to a valid member.
    std::optional<Enums::LocalizedTextType> type =
        Enums::LocalizedTextTypeFromNumber(member->get<std::int64_t>());
    if (!type) {
        *error = "has \"_localizedTextType\" outside 0.." +
                 std::to_string(Enums::localizedTextTypeCount - 1);
        return std::nullopt;
    }
    auto text = row.find("_localizedText");
    if (text == row.end() || !text->is_string()) {
        *error = "has no string \"_localizedText\"";
        return std::nullopt;
    }
    return Domain::LocalizedStringDatum{*type, text->get<std::string>()};
}

}  // namespace

LanguageDictionaryLoad LanguageDictionariesFromJson(const nlohmann::json& document) {
    if (!document.is_object()) {
        return Failure("language tables: the document is not a JSON object");
    }
    auto tables = document.find("dictionaries");
    if (tables == document.end() || !tables->is_array()) {
        return Failure("language tables: no \"dictionaries\" list");
    }
    // Grows table by table but is returned only after the last one. An error return builds a new
    // result through Failure, so the tables read before it are dropped.
    LanguageDictionaryLoad load;
    for (std::size_t t = 0; t < tables->size(); ++t) {
        const nlohmann::json& table = (*tables)[t];
        const std::string where = "language table " + std::to_string(t);
        if (!table.is_object()) {
            return Failure(where + " is not an object");
        }
        auto name = table.find("name");
        if (name == table.end() || !name->is_string()) {
            return Failure(where + " has no string \"name\"");
        }
        auto data = table.find("localizedStringData");
        if (data == table.end() || !data->is_array()) {
            return Failure(where + " (\"" + name->get<std::string>() +
                           "\") has no \"localizedStringData\" list");
        }
        std::vector<Domain::LocalizedStringDatum> rows;
        rows.reserve(data->size());
        for (std::size_t r = 0; r < data->size(); ++r) {
            std::string error;
            std::optional<Domain::LocalizedStringDatum> row = ReadRow((*data)[r], &error);
            // ReadRow's message is only the end of a sentence. The full text becomes, for example:
            // language table 0 ("German"), row 2 has no string "_localizedText".
            if (!row) {
                return Failure(where + " (\"" + name->get<std::string>() + "\"), row " +
                               std::to_string(r) + " " + error);
            }
            rows.push_back(std::move(*row));
        }
        // The table's constructor keys the rows here. A repeated member shows up in that table's
        // Problem() and does not fail the load.
        load.dictionaries.emplace_back(name->get<std::string>(), std::move(rows));
    }
    return load;
}

LanguageDictionaryLoad ParseLanguageDictionaries(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // that must be tested before use.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return Failure("language tables: not a JSON text");
    }
    return LanguageDictionariesFromJson(document);
}

LanguageDictionaryLoad LoadLanguageDictionaries(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are, without line-ending translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Failure("language tables: cannot open " + file.string());
    }
    std::ostringstream text;
    // An empty file adds nothing to the text, and the parser then refuses the empty text as not
    // JSON.
    text << stream.rdbuf();
    if (stream.bad()) {
        return Failure("language tables: cannot read " + file.string());
    }
    LanguageDictionaryLoad load = ParseLanguageDictionaries(text.str());
    // The path is known only at this layer, so it is added to parse and shape errors here.
    if (!load.Ok()) {
        load.error += " (" + file.string() + ")";
    }
    return load;
}

}  // namespace Marrowgate::Helpers
