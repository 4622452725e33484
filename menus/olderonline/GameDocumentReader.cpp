/*
 * Reads a game text in one pass by receiving the parser's events itself and passing them on to one
 * of two builders, chosen at the start of each read. Key decides from the turn read so far whether
 * a member of the document is built or skipped, and Completed, run after each such member's value,
 * ends the skip or records the turn. Both rest on the depth count, which therefore runs on through
 * skipped values too.
 */
#include "menus/olderonline/GameDocumentReader.h"

#include <algorithm>
#include <utility>

using platform::Json;

namespace {

// What a finished game's row is made of; "turn" decides whether the game is finished.
bool Kept(std::string_view name) {
    return name == "turn" || name == "opponent" || name == "scores" || name == "won";
}

// A text whose JSON form is itself between quotes.
bool IsPlainText(const Json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const Json::string_t&>();
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

}  // namespace

std::string TurnText(const Json& turn) {
    if (IsPlainText(turn)) {
        return turn.get<std::string>();
    }
    // Only the quotes go, so an escape leaves its backslash: the text a"b has the JSON form "a\"b"
    // and compares as a\b.
    std::string text = platform::ToJsonText(turn);
    std::erase(text, '"');
    return text;
}

std::string JsonFormOf(const Json& value) {
    std::string form;
    if (IsPlainText(value)) {
        // Room for the two quotes; any other value replaces the whole string, so reserving would
        // gain nothing.
        form.reserve(value.get_ref<const Json::string_t&>().size() + 2);
    }
    JsonFormOf(value, form);
    return form;
}

void JsonFormOf(const Json& value, std::string& form) {
    if (!IsPlainText(value)) {
        form = platform::ToJsonText(value);
        return;
    }
    form.assign(1, '"');
    form.append(value.get_ref<const Json::string_t&>());
    form.push_back('"');
}

// A "turn" repeated after members were skipped, naming no finished game after all, costs a
// second reading; the documents this app writes name it near the start, and once.
GameDocumentReader::Result GameDocumentReader::Read(std::string_view text, Json over) {
    depth_ = 0;
    inTurn_ = false;
    skipping_ = false;
    skippedAny_ = false;
    seenTurn_ = false;
    turn_.clear();
    readsOver_ = over.is_structured();
    if (readsOver_) {
        inPlace_.Start(std::move(over));
    } else {
        builder_.Start();
    }
    Result result;
    if (!strictjson::Parse(text, *this, builder_.Scratch())) {
        return result;
    }
    result.document = readsOver_ ? inPlace_.Take() : builder_.Take();
    if (!result.document.is_object()) {
        return result;
    }
    if (!seenTurn_) {
        result.outcome = Outcome::NoTurn;
        return result;
    }
    result.outcome = Outcome::Read;
    result.whole = !skippedAny_;
    // Reached when a first "turn" of null caused members to be skipped and a later one named a
    // player: an open or waiting row needs those members back.
    if (!result.whole && !Finished()) {
        result.document = *builder_.Read(text);
        result.whole = true;
    }
    result.turn = std::move(turn_);
    return result;
}

void GameDocumentReader::Completed() {
    // A skipped member is never "turn", which Kept always lets through, so the two cases cannot
    // meet.
    if (skipping_) {
        skipping_ = false;
    } else if (inTurn_) {
        turn_ = TurnText(readsOver_ ? inPlace_.Last() : builder_.Last());
        seenTurn_ = true;
    }
}

void GameDocumentReader::Null() {
    Scalar([](auto& builder) { builder.Null(); });
}

void GameDocumentReader::Bool(bool value) {
    Scalar([value](auto& builder) { builder.Bool(value); });
}

void GameDocumentReader::Integer(std::int64_t value) {
    Scalar([value](auto& builder) { builder.Integer(value); });
}

void GameDocumentReader::Unsigned(std::uint64_t value) {
    Scalar([value](auto& builder) { builder.Unsigned(value); });
}

void GameDocumentReader::Float(double value) {
    Scalar([value](auto& builder) { builder.Float(value); });
}

void GameDocumentReader::String(std::string_view value) {
    Scalar([value](auto& builder) { builder.String(value); });
}

void GameDocumentReader::Key(std::string_view name) {
    // With {"turn":null,"cards":[1],"won":true}, "cards" is skipped and "won" built. Were "cards"
    // ahead of "turn", it would be built and stay, and the document would still count as whole.
    if (depth_ == 1) {
        inTurn_ = name == "turn";
        skipping_ = Finished() && !Kept(name);
        skippedAny_ = skippedAny_ || skipping_;
    }
    if (!skipping_) {
        Build([name](auto& builder) { builder.Key(name); });
    }
}

void GameDocumentReader::BeginObject() {
    if (!skipping_) {
        Build([](auto& builder) { builder.BeginObject(); });
    }
    ++depth_;
}

void GameDocumentReader::EndObject() {
    // Lowered before the test, so a member's closing brace returns to 1 and completes it, while
    // the document's own reaches 0 and completes nothing.
    --depth_;
    if (!skipping_) {
        Build([](auto& builder) { builder.EndObject(); });
    }
    if (depth_ == 1) {
        Completed();
    }
}

void GameDocumentReader::BeginArray() {
    if (!skipping_) {
        Build([](auto& builder) { builder.BeginArray(); });
    }
    ++depth_;
}

void GameDocumentReader::EndArray() {
    --depth_;
    // Tested before Completed clears the flag, so a skipped array's end stays from the builder
    // just as its beginning did.
    if (!skipping_) {
        Build([](auto& builder) { builder.EndArray(); });
    }
    if (depth_ == 1) {
        Completed();
    }
}
