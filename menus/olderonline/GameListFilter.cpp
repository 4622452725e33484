#include "menus/olderonline/GameListFilter.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/LogSink.h"
#include "menus/olderonline/SizedJsonReader.h"

namespace gamelist {

using platform::Json;

namespace {

// Logged once per skipped element: the list is small and a bad element is rare.
void Skip(engine::LogSink* log, std::size_t element, std::string_view why) {
    if (log != nullptr) {
        log->Warning("Older game list: element " + std::to_string(element) +
                     " skipped: " + std::string(why));
    }
}

// The element's "Value" text, or null (logged) when it has none.
const std::string* TextOf(const Json& element, std::size_t index, engine::LogSink* log) {
    const auto value = element.is_object() ? element.find("Value") : element.end();
    if (!element.is_object() || value == element.end() || !value->is_string()) {
        Skip(log, index, "\"Value\" is not a text");
        return nullptr;
    }
    return &value->get_ref<const std::string&>();
}

std::string TurnText(const Json& turn) {
    std::string text = platform::ToJsonText(turn);
    std::erase(text, '"');
    return text;
}

// The game a text holds, or none (logged) when it holds no document with a "turn".
std::optional<DecodedGame> Read(SizedJsonReader& reader, std::string_view text, std::size_t index,
                                engine::LogSink* log) {
    auto document = reader.Read(text);
    if (!document || !document->is_object()) {
        Skip(log, index, "\"Value\" holds no game document");
        return std::nullopt;
    }
    const auto turn = document->find("turn");
    if (turn == document->end()) {
        Skip(log, index, "its document has no \"turn\"");
        return std::nullopt;
    }
    std::string turnText = TurnText(*turn);
    return DecodedGame{text, std::move(turnText), std::move(*document), {}};
}

// The games of the last list, found by their text. A list mostly comes back in the same order,
// so an element is first compared with the one at its own place, and the texts are only hashed
// when that fails. Each game is handed over once; a text the list holds twice is read again.
class Reuse {
public:
    explicit Reuse(DecodedGames& before) : before_(before), taken_(before.size(), false) {}

    std::optional<DecodedGame> Take(std::string_view text, std::size_t place) {
        if (place < before_.size() && !taken_[place] && before_[place].text == text) {
            return Hand(place, text);
        }
        if (before_.empty()) {
            return std::nullopt;
        }
        if (!indexed_) {
            Index();
        }
        const auto found = byText_.find(text);
        if (found == byText_.end() || taken_[found->second]) {
            return std::nullopt;
        }
        return Hand(found->second, text);
    }

private:
    void Index() {
        indexed_ = true;
        byText_.reserve(before_.size());
        for (std::size_t k = 0; k < before_.size(); ++k) {
            byText_.emplace(before_[k].text, k);
        }
    }
    // The game takes the view of the new list's text: the last list goes once it is read.
    DecodedGame Hand(std::size_t k, std::string_view text) {
        taken_[k] = true;
        return DecodedGame{text, std::move(before_[k].turn), std::move(before_[k].document),
                           before_[k].rows};
    }

    DecodedGames& before_;
    std::vector<bool> taken_;
    bool indexed_ = false;
    std::unordered_map<std::string_view, std::size_t> byText_;
};

const Json& Null() {
    static const Json null;
    return null;
}

// The member, or null when `object` is not an object or lacks it; nothing is copied.
const Json& MemberOrNull(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return Null();
    }
    const auto found = object.find(std::string(name));
    return found == object.end() ? Null() : *found;
}

const Json& TotalOf(const Json& scores, std::string_view side) {
    return MemberOrNull(MemberOrNull(scores, side), "totalScore");
}

// A row's members before "won" and "game".
Json RowHead(const Json& document) {
    const Json& scores = MemberOrNull(document, "scores");
    Json row = Json::object();
    // A finished row has five members, the others four: the row grows once.
    row.get_ref<Json::object_t&>().reserve(5);
    row["opponentPlayFabId"] = platform::ToJsonText(MemberOrNull(document, "opponent"));
    row["playerTotalScore"] = TotalOf(scores, "playerScores");
    row["opponentTotalScore"] = TotalOf(scores, "enemyScores");
    return row;
}

}  // namespace

Json RowOf(const Json& document, Kind kind) {
    if (kind == Kind::Finished) {
        Json row = RowHead(document);
        row["won"] = MemberOrNull(document, "won");
        row["game"] = Json::object({{"scores", MemberOrNull(document, "scores")}});
        return row;
    }
    return RowOf(Json(document), kind);
}

Json RowOf(Json&& document, Kind kind) {
    if (kind == Kind::Finished) {
        return RowOf(std::as_const(document), kind);
    }
    Json row = RowHead(document);
    row["game"] = std::move(document);
    return row;
}

// Without a known player no game is the player's to move.
bool Belongs(Kind kind, std::string_view turn, const std::optional<std::string>& player) {
    switch (kind) {
        case Kind::Open:
            return player && turn == *player;
        case Kind::Waiting:
            return !(player && turn == *player) && turn != "null";
        case Kind::Finished:
            return turn == "null";
    }
    return false;
}

DecodedGames Decode(const std::optional<Json>& games, engine::LogSink* log, DecodedGames before) {
    DecodedGames decoded;
    if (!games || !games->is_array()) {
        return decoded;
    }
    decoded.reserve(games->size());
    Reuse reuse(before);
    SizedJsonReader reader;
    for (std::size_t index = 0; index < games->size(); ++index) {
        const std::string* text = TextOf((*games)[index], index, log);
        if (text == nullptr) {
            continue;
        }
        auto game = reuse.Take(*text, decoded.size());
        if (!game) {
            game = Read(reader, *text, index, log);
        }
        if (game) {
            decoded.push_back(std::move(*game));
        }
    }
    return decoded;
}

Json Filter(const DecodedGames& games, Kind kind,
            const std::optional<std::string>& playerPlayFabId) {
    Json rows = Json::array();
    for (const DecodedGame& game : games) {
        if (Belongs(kind, game.turn, playerPlayFabId)) {
            rows.push_back(RowOf(game.document, kind));
        }
    }
    return rows;
}

Json Filter(const std::optional<Json>& games, Kind kind,
            const std::optional<std::string>& playerPlayFabId, engine::LogSink* log) {
    return Filter(Decode(games, log), kind, playerPlayFabId);
}

std::optional<std::string> DecodedText(const Json& value, int levels) {
    Json current = value;
    for (int level = 0; level < levels; ++level) {
        if (!current.is_string()) {
            return std::nullopt;
        }
        if (level + 1 == levels) {
            return current.get<std::string>();
        }
        auto inner = platform::ParseJson(current.get_ref<const std::string&>());
        if (!inner) {
            return std::nullopt;
        }
        current = std::move(*inner);
    }
    return std::nullopt;
}

}  // namespace gamelist
