#include "menus/olderonline/GameListFilter.h"

#include <algorithm>

#include "engine/LogSink.h"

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

std::optional<Json> DocumentOf(const Json& element, std::size_t index, engine::LogSink* log) {
    const auto value = element.is_object() ? element.find("Value") : element.end();
    if (!element.is_object() || value == element.end() || !value->is_string()) {
        Skip(log, index, "\"Value\" is not a text");
        return std::nullopt;
    }
    auto document = platform::ParseJson(value->get_ref<const std::string&>());
    if (!document || !document->is_object()) {
        Skip(log, index, "\"Value\" holds no game document");
        return std::nullopt;
    }
    return document;
}

std::string TurnText(const Json& turn) {
    std::string text = platform::ToJsonText(turn);
    std::erase(text, '"');
    return text;
}

Json MemberOrNull(const Json& object, std::string_view name) {
    const auto found = object.find(std::string(name));
    return found == object.end() ? Json(nullptr) : *found;
}

Json TotalOf(const Json& document, std::string_view side) {
    const Json scores = MemberOrNull(document, "scores");
    if (!scores.is_object()) {
        return nullptr;
    }
    const Json block = MemberOrNull(scores, side);
    return block.is_object() ? MemberOrNull(block, "totalScore") : Json(nullptr);
}

Json RowOf(const Json& document, Kind kind) {
    Json row = Json::object();
    row["opponentPlayFabId"] = platform::ToJsonText(MemberOrNull(document, "opponent"));
    row["playerTotalScore"] = TotalOf(document, "playerScores");
    row["opponentTotalScore"] = TotalOf(document, "enemyScores");
    if (kind == Kind::Finished) {
        row["won"] = MemberOrNull(document, "won");
        row["game"] = Json::object({{"scores", MemberOrNull(document, "scores")}});
    } else {
        row["game"] = document;
    }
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

}  // namespace

DecodedGames Decode(const std::optional<Json>& games, engine::LogSink* log) {
    DecodedGames decoded;
    if (!games || !games->is_array()) {
        return decoded;
    }
    decoded.reserve(games->size());
    for (std::size_t index = 0; index < games->size(); ++index) {
        auto document = DocumentOf((*games)[index], index, log);
        if (!document) {
            continue;
        }
        const auto turn = document->find("turn");
        if (turn == document->end()) {
            Skip(log, index, "its document has no \"turn\"");
            continue;
        }
        std::string turnText = TurnText(*turn);
        decoded.push_back({std::move(turnText), std::move(*document)});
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
