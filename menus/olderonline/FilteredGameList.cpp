#include "menus/olderonline/FilteredGameList.h"

#include <utility>

#include "menus/olderonline/JsonRelease.h"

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
Json NewRow(gamelist::DecodedGame& game, Kind kind, Json over) {
    if (kind != Kind::Finished && game.turn != "null") {
        return gamelist::RowOf(std::move(game.document), kind, std::move(over));
    }
    return gamelist::RowOf(game, kind, std::move(over));
}

// Open and waiting rows are made alike, finished rows otherwise.
std::size_t Shape(Kind kind) {
    return kind == Kind::Finished ? 1 : 0;
}

// A game gone gives its document back from the open or waiting row that took it over, for a new
// document to be read over it.
void TakeDocumentBack(gamelist::DecodedGame& gone, Json& row, Kind kind) {
    if (kind == Kind::Finished || !gone.document.is_null() || !row.is_object()) {
        return;
    }
    const auto document = row.find("game");
    if (document != row.end()) {
        gone.document = std::move(*document);
    }
}

}  // namespace

void FilteredGameList::Update(const std::optional<Json>& games,
                              const std::optional<std::string>& playerPlayFabId,
                              engine::LogSink* log) {
    const bool newList = !player_ || !Holds(games);
    if (!newList && player_ == playerPlayFabId) {
        return;
    }
    if (newList) {
        Keep(games, log);
    }
    Split(playerPlayFabId);
    player_ = playerPlayFabId;
}

bool FilteredGameList::Holds(const std::optional<Json>& games) const {
    if (!games || !games->is_array()) {
        return texts_.empty();
    }
    if (games->size() != texts_.size()) {
        return false;
    }
    for (std::size_t k = 0; k < texts_.size(); ++k) {
        if (gamelist::TextOf((*games)[k]) != texts_[k]) {
            return false;
        }
    }
    return true;
}

// The list's texts are copied into one buffer; the last texts hold until the games are decoded,
// as the games of the last list view them.
void FilteredGameList::Keep(const std::optional<Json>& games, engine::LogSink* log) {
    gamelist::ListTexts texts = gamelist::TextsOf(games);
    std::size_t size = 0;
    for (const auto& text : texts) {
        size += text ? text->size() : 0;
    }
    std::vector<char> store;
    store.reserve(size);
    for (auto& text : texts) {
        if (text) {
            const std::size_t at = store.size();
            store.insert(store.end(), text->begin(), text->end());
            text = std::string_view(store.data() + at, text->size());
        }
    }
    const auto letGo = [this](gamelist::DecodedGame& gone) {
        for (const Kind kind : kinds) {
            if (const auto& place = gone.rows[At(kind)]) {
                Json& row = rows_[At(kind)][*place];
                TakeDocumentBack(gone, row, kind);
                spareRows_[Shape(kind)].push_back(std::move(row));
            }
        }
    };
    games_ = gamelist::Decode(texts, log, std::move(games_), letGo);
    store_ = std::move(store);
    texts_ = std::move(texts);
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
            rows.push_back(row ? std::move(*row) : NewRow(game, kind, SpareRow(kind)));
        }
    }
    for (Json& rows : last) {
        Release(rows);
    }
    for (auto& spares : spareRows_) {
        for (Json& row : spares) {
            Release(row);
        }
        spares.clear();
    }
}

Json FilteredGameList::SpareRow(Kind kind) {
    auto& spares = spareRows_[Shape(kind)];
    if (spares.empty()) {
        return nullptr;
    }
    Json row = std::move(spares.back());
    spares.pop_back();
    return row;
}
