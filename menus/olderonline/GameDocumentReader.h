#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "menus/olderonline/InPlaceJsonReader.h"
#include "menus/olderonline/SizedJsonReader.h"
#include "platform/Json.h"

// Reads the game document a list element's "Value" holds, in one pass, for the overview's rows:
// the whole document for a game still played (its open or waiting row carries it), and for a
// finished game only the members its row shows ("opponent", "scores", "won", "turn"), each kept
// as the whole document would have it. The rest of a finished document is still checked to be
// JSON, but nothing is built for it. A document let go of can be given to read over, which spares
// most of the allocations of a document shaped like it.
class GameDocumentReader {
public:
    enum class Outcome { Read, NoDocument, NoTurn };

    struct Result {
        Outcome outcome = Outcome::NoDocument;
        platform::Json document;
        // The document's "turn" as the filters compare it (see TurnText).
        std::string turn;
        // Whether `document` holds every member; else ReadWhole gives it.
        bool whole = true;
    };

    // NoDocument when `text` is not JSON or not an object, NoTurn when the object lacks "turn".
    // What `over` held never shows in the result.
    [[nodiscard]] Result Read(std::string_view text, platform::Json over = {});
    [[nodiscard]] std::optional<platform::Json> ReadWhole(std::string_view text) {
        return builder_.Read(text);
    }

    // The parser's events; only the reader itself calls them.
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(double value);
    void String(std::string_view value);
    void Key(std::string_view name);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // A flat object is one whole value, as a scalar is.
    void FlatObject(std::span<const strictjson::FlatMember> members) {
        Scalar([members](auto& builder) { builder.FlatObject(members); });
    }

private:
    // After each value of the document's own members.
    void Completed();
    // Hands an event to the reader building the document.
    template <class Event>
    void Build(Event event) {
        if (readsOver_) {
            event(inPlace_);
        } else {
            event(builder_);
        }
    }
    template <class Event>
    void Scalar(Event event) {
        if (!skipping_) {
            Build(event);
        }
        if (depth_ == 1) {
            Completed();
        }
    }
    [[nodiscard]] bool Finished() const { return seenTurn_ && turn_ == "null"; }

    SizedJsonReader builder_;
    InPlaceJsonReader inPlace_;
    // Whether this text is read over a document given.
    bool readsOver_ = false;
    // Objects and arrays open; the document's members are at depth 1.
    std::size_t depth_ = 0;
    bool inTurn_ = false;
    bool skipping_ = false;
    bool skippedAny_ = false;
    bool seenTurn_ = false;
    std::string turn_;
};

// The text the filters compare a "turn" by: its JSON form without any double quote, so the
// string "null" and null both read "null".
std::string TurnText(const platform::Json& turn);

// The compact JSON text of a value, as platform::ToJsonText gives it; a text of printable ASCII
// without quote or backslash (the identifiers a list is made of) is only quoted.
std::string JsonFormOf(const platform::Json& value);
// The same, written over `form`, which keeps its storage.
void JsonFormOf(const platform::Json& value, std::string& form);
