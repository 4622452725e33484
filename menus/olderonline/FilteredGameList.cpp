#include "menus/olderonline/FilteredGameList.h"

#include <utility>

namespace {

using gamelist::Kind;
using platform::Json;
using Places = std::array<std::optional<std::size_t>, 3>;

constexpr std::array<Kind, 3> kinds{Kind::Open, Kind::Waiting, Kind::Finished};

std::size_t At(Kind kind) {
    return static_cast<std::size_t>(kind);
}

// An open and a waiting row are the same row: a game whose turn passed keeps it.
std::optional<Json> TakeRow(std::array<Json, 3>& last, Places& places, Kind kind) {
    const Kind sameRow = kind == Kind::Open      ? Kind::Waiting
                         : kind == Kind::Waiting ? Kind::Open
                                                 : Kind::Finished;
    for (const Kind from : {kind, sameRow}) {
        if (auto& place = places[At(from)]) {
            Json row = std::move(last[At(from)][*place]);
            place.reset();
            return row;
        }
    }
    return std::nullopt;
}

// A game not finished has one row for good, open or waiting, which takes its document over. A
// finished game keeps its document: a player named like the finished turn also lists it as open.
Json NewRow(gamelist::DecodedGame& game, Kind kind) {
    if (kind != Kind::Finished && game.turn != "null") {
        return gamelist::RowOf(std::move(game.document), kind);
    }
    return gamelist::RowOf(game.document, kind);
}

}  // namespace

void FilteredGameList::Update(const std::optional<Json>& games,
                              const std::optional<std::string>& playerPlayFabId,
                              engine::LogSink* log) {
    const bool newList = !list_ || *list_ != games;
    if (!newList && player_ == playerPlayFabId) {
        return;
    }
    if (newList) {
        // The games view the texts of the list kept; the last list holds until they are compared.
        const auto lastList = std::exchange(list_, games);
        games_ = gamelist::Decode(*list_, log, std::move(games_));
    }
    Split(playerPlayFabId);
    player_ = playerPlayFabId;
}

const Json& FilteredGameList::Rows(Kind kind) const {
    return rows_[At(kind)];
}

// Each game's places name rows of the split before (Decode hands each game over once).
void FilteredGameList::Split(const std::optional<std::string>& playerPlayFabId) {
    std::array<Json, 3> last = std::exchange(rows_, {Json::array(), Json::array(), Json::array()});
    for (gamelist::DecodedGame& game : games_) {
        Places lastPlaces = std::exchange(game.rows, {});
        for (const Kind kind : kinds) {
            if (!gamelist::Belongs(kind, game.turn, playerPlayFabId)) {
                continue;
            }
            Json& rows = rows_[At(kind)];
            game.rows[At(kind)] = rows.size();
            auto row = TakeRow(last, lastPlaces, kind);
            rows.push_back(row ? std::move(*row) : NewRow(game, kind));
        }
    }
}
