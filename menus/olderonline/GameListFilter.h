#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace engine {
class LogSink;
}

// The older service's game list split into the rows the overview shows. A list element holds its
// game document as a JSON text in "Value"; the document is decoded as JSON (not by cutting
// characters), so any escaped character of a name survives, and an element whose "Value" is not a
// text holding an object is skipped with a log line, as is one whose document has no "turn".
//
// Rows, in list order: "opponentPlayFabId" (the document's "opponent" in its JSON form, quotes
// included), "playerTotalScore", "opponentTotalScore", then "won" (finished rows only) and
// "game" (open and waiting rows: a copy of the document; finished rows: only its "scores").
namespace gamelist {

enum class Kind { Open, Waiting, Finished };

// One element of the list read once, so that the three filters share one decoding: its "Value"
// text (a view of the list's own, which must outlive the game), its document and its "turn" as the
// filters compare it (the JSON text without its double quotes). A finished game's document holds
// only the members its finished row shows unless `whole` (its open row reads the text again).
// `rows` is where a split of the list put its rows (by kind), for the next split of a list holding
// the same text to move them instead of building them again; a row that holds the whole document
// took it over, and `document` is null from then on.
struct DecodedGame {
    std::string_view text;
    std::string turn;
    platform::Json document;
    bool whole = true;
    std::array<std::optional<std::size_t>, 3> rows{};
};
using DecodedGames = std::vector<DecodedGame>;

// Each element's "Value" text, as a view of the list, or none where the element has no text
// there; `games` null (never fetched) or not a list has none.
using ListTexts = std::vector<std::optional<std::string_view>>;
ListTexts TextsOf(const std::optional<platform::Json>& games);
std::optional<std::string_view> TextOf(const platform::Json& element);

// The elements that hold a document with a "turn", in list order; each skipped element is logged
// once. An element whose "Value" is the very text of an element of `before` takes that element's
// document and row places over (moving them out of `before`) instead of reading the text again:
// each refresh brings the whole list, and most of its games have not changed since the last one.
// The texts of `before` must hold until Decode returns; the games returned view `texts`' texts.
//
// The games of `before` that the list no longer holds are let go before any text is read, each
// handed to `letGo` for what else holds their rows (which gives back in `document` a document a
// row took over). The texts read are read over their documents: most of a list's documents are
// shaped alike, so a refresh in which games changed fills the values it lets go of instead of
// freeing them and allocating as many again.
DecodedGames Decode(const ListTexts& texts, engine::LogSink* log, DecodedGames before = {},
                    const std::function<void(DecodedGame&)>& letGo = {});

// Whether a game whose "turn" reads `turn` is one of `kind`'s for the player.
bool Belongs(Kind kind, std::string_view turn, const std::optional<std::string>& playerPlayFabId);

// The row of `kind` for a document; an open or waiting row takes a document handed over. A row
// let go of, given as `over`, lends the row its members where it has those of a row of `kind`
// (their names and texts are not allocated again); it never shows in the row.
platform::Json RowOf(const platform::Json& document, Kind kind, platform::Json over = {});
platform::Json RowOf(platform::Json&& document, Kind kind, platform::Json over = {});

// The row of `kind` for a game whose document it has not taken over.
platform::Json RowOf(const DecodedGame& game, Kind kind, platform::Json over = {});

platform::Json Filter(const DecodedGames& games, Kind kind,
                      const std::optional<std::string>& playerPlayFabId);

// Decodes `games` and filters it, for a single filter over a list.
platform::Json Filter(const std::optional<platform::Json>& games, Kind kind,
                      const std::optional<std::string>& playerPlayFabId, engine::LogSink* log);

// The text a row's member carries in its JSON form: a JSON string decoded (once per `levels`),
// or none when it is not one.
std::optional<std::string> DecodedText(const platform::Json& value, int levels = 1);

}  // namespace gamelist
