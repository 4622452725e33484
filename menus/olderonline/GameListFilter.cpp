#include "menus/olderonline/GameListFilter.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/LogSink.h"
#include "menus/olderonline/GameDocumentReader.h"
#include "menus/olderonline/JsonRelease.h"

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

// The game a text holds, or none (logged) when it holds no document with a "turn".
std::optional<DecodedGame> Read(GameDocumentReader& reader, std::string_view text,
                                std::size_t index, engine::LogSink* log, Json over) {
    auto read = reader.Read(text, std::move(over));
    switch (read.outcome) {
        case GameDocumentReader::Outcome::NoDocument:
            Skip(log, index, "\"Value\" holds no game document");
            return std::nullopt;
        case GameDocumentReader::Outcome::NoTurn:
            Skip(log, index, "its document has no \"turn\"");
            return std::nullopt;
        case GameDocumentReader::Outcome::Read:
            break;
    }
    return DecodedGame{text, std::move(read.turn), std::move(read.document), read.whole, {}};
}

// The texts of a list differ near their start (the opponent) or in their cards: hashing a few
// samples of each tells them apart at a fraction of hashing every character, and texts whose
// samples agree are still compared in full.
struct SampledHash {
    std::size_t operator()(std::string_view text) const {
        constexpr std::size_t sample = 48;
        const std::hash<std::string_view> hash;
        if (text.size() <= 3 * sample) {
            return hash(text);
        }
        std::size_t mixed = hash(text.substr(0, sample));
        mixed = mixed * 31 + hash(text.substr(text.size() / 2 - sample / 2, sample));
        mixed = mixed * 31 + hash(text.substr(text.size() - sample));
        return mixed ^ text.size();
    }
};

// The games of the last list, found by their text. A list mostly comes back in the same order,
// so an element is first compared with the one at its own place, and the texts are only hashed
// when that fails. Each game is handed over once; a text the list holds twice is read again.
class Reuse {
public:
    explicit Reuse(DecodedGames& before) : before_(before), taken_(before.size(), false) {}

    template <class LetGo>
    void ForEachNotTaken(LetGo letGo) {
        for (std::size_t k = 0; k < before_.size(); ++k) {
            if (!taken_[k]) {
                letGo(before_[k], k);
            }
        }
    }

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
                           before_[k].whole, before_[k].rows};
    }

    DecodedGames& before_;
    std::vector<bool> taken_;
    bool indexed_ = false;
    std::unordered_map<std::string_view, std::size_t, SampledHash> byText_;
};

// The documents of the games a list no longer holds, by their places in the last list, for the
// texts read next to be read over. A text takes the document of the game that stood at its place
// where that one is gone (a list keeps its order, and games of one kind are shaped alike), else
// the next one left; what no text takes is let go.
class Spares {
public:
    explicit Spares(std::size_t places) : documents_(places) {}
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares() {
        for (Json& document : documents_) {
            Release(document);
        }
    }

    void Keep(Json&& document, std::size_t place) { documents_[place] = std::move(document); }

    // Null when none is left.
    Json Take(std::size_t place) {
        if (place < documents_.size() && documents_[place].is_structured()) {
            return std::exchange(documents_[place], nullptr);
        }
        while (next_ < documents_.size() && !documents_[next_].is_structured()) {
            ++next_;
        }
        return next_ < documents_.size() ? std::exchange(documents_[next_], nullptr) : Json();
    }

private:
    std::vector<Json> documents_;
    std::size_t next_ = 0;
};

const Json& Null() {
    static const Json null;
    return null;
}

// The member, or null when `object` is not an object or lacks it; nothing is copied, not even the
// name to look up.
const Json& MemberOrNull(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return Null();
    }
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
        if (key == name) {
            return value;
        }
    }
    return Null();
}

const Json& TotalOf(const Json& scores, std::string_view side) {
    return MemberOrNull(MemberOrNull(scores, side), "totalScore");
}

constexpr std::string_view kPlayingRow[] = {"opponentPlayFabId", "playerTotalScore",
                                            "opponentTotalScore", "game"};
constexpr std::string_view kFinishedRow[] = {"opponentPlayFabId", "playerTotalScore",
                                             "opponentTotalScore", "won", "game"};

// The names of a row's members, in order.
std::span<const std::string_view> RowNames(Kind kind) {
    if (kind == Kind::Finished) {
        return kFinishedRow;
    }
    return kPlayingRow;
}

bool HasMembers(const Json& value, std::span<const std::string_view> names) {
    if (!value.is_object() || value.size() != names.size()) {
        return false;
    }
    const auto& members = value.get_ref<const Json::object_t&>();
    return std::equal(
        members.begin(), members.end(), names.begin(),
        [](const auto& member, std::string_view name) { return member.first == name; });
}

// A row's members are filled in order: the place at `at` is the one of the row lent, where the
// row was lent, else a new member.
Json& Place(Json& row, std::size_t at, std::string_view name) {
    Json::object_t::Container& members = row.get_ref<Json::object_t&>();
    if (at < members.size()) {
        return members[at].second;
    }
    return members.emplace_back(Json::object_t::key_type(name), nullptr).second;
}

// Copies `from` over `to`, keeping the objects, arrays and texts of `to` that stand where `from`
// has ones of the same kind. Deeper than a row's scores ever are, it copies as a whole.
void CopyOver(Json& to, const Json& from, int depth = 0) {
    constexpr int deepest = 8;
    if (depth > deepest || to.type() != from.type()) {
        to = from;
    } else if (from.is_object()) {
        Json::object_t::Container& mine = to.get_ref<Json::object_t&>();
        const Json::object_t::Container& theirs = from.get_ref<const Json::object_t&>();
        std::size_t k = 0;
        for (; k < theirs.size() && k < mine.size() && mine[k].first == theirs[k].first; ++k) {
            CopyOver(mine[k].second, theirs[k].second, depth + 1);
        }
        while (mine.size() > k) {
            mine.pop_back();
        }
        for (; k < theirs.size(); ++k) {
            mine.push_back(theirs[k]);
        }
    } else if (from.is_array()) {
        auto& mine = to.get_ref<Json::array_t&>();
        const auto& theirs = from.get_ref<const Json::array_t&>();
        const std::size_t kept = std::min(mine.size(), theirs.size());
        for (std::size_t k = 0; k < kept; ++k) {
            CopyOver(mine[k], theirs[k], depth + 1);
        }
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(kept), mine.end());
        mine.insert(mine.end(), theirs.begin() + static_cast<std::ptrdiff_t>(kept), theirs.end());
    } else if (from.is_string()) {
        to.get_ref<Json::string_t&>() = from.get_ref<const Json::string_t&>();
    } else {
        to = from;
    }
}

// A row's members before "won" and "game", over the row lent where it is one of `kind`.
Json RowHead(const Json& document, Kind kind, Json over) {
    Json row = std::move(over);
    if (!HasMembers(row, RowNames(kind))) {
        row = Json::object();
        // A finished row has five members, the others four: the row grows once.
        row.get_ref<Json::object_t&>().reserve(5);
    }
    const Json& scores = MemberOrNull(document, "scores");
    const Json& opponent = MemberOrNull(document, "opponent");
    Json& form = Place(row, 0, kPlayingRow[0]);
    if (form.is_string()) {
        JsonFormOf(opponent, form.get_ref<Json::string_t&>());
    } else {
        form = JsonFormOf(opponent);
    }
    CopyOver(Place(row, 1, kPlayingRow[1]), TotalOf(scores, "playerScores"));
    CopyOver(Place(row, 2, kPlayingRow[2]), TotalOf(scores, "enemyScores"));
    return row;
}

}  // namespace

Json RowOf(const Json& document, Kind kind, Json over) {
    if (kind == Kind::Finished) {
        Json row = RowHead(document, kind, std::move(over));
        CopyOver(Place(row, 3, kFinishedRow[3]), MemberOrNull(document, "won"));
        Json& game = Place(row, 4, kFinishedRow[4]);
        constexpr std::string_view scores[] = {"scores"};
        if (!HasMembers(game, scores)) {
            game = Json::object({{"scores", nullptr}});
        }
        CopyOver(game.front(), MemberOrNull(document, "scores"));
        return row;
    }
    return RowOf(Json(document), kind, std::move(over));
}

Json RowOf(Json&& document, Kind kind, Json over) {
    if (kind == Kind::Finished) {
        return RowOf(std::as_const(document), kind, std::move(over));
    }
    Json row = RowHead(document, kind, std::move(over));
    Place(row, 3, kPlayingRow[3]) = std::move(document);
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

std::optional<std::string_view> TextOf(const Json& element) {
    if (!element.is_object()) {
        return std::nullopt;
    }
    const auto value = element.find("Value");
    if (value == element.end() || !value->is_string()) {
        return std::nullopt;
    }
    return value->get_ref<const std::string&>();
}

ListTexts TextsOf(const std::optional<Json>& games) {
    ListTexts texts;
    if (!games || !games->is_array()) {
        return texts;
    }
    texts.reserve(games->size());
    for (const Json& element : *games) {
        texts.push_back(TextOf(element));
    }
    return texts;
}

// The games the list still holds are found first. An element is first compared with the game at
// its own place among the elements with a text (most lists hold no bad element), then looked up.
DecodedGames Decode(const ListTexts& texts, engine::LogSink* log, DecodedGames before,
                    const std::function<void(DecodedGame&)>& letGo) {
    std::vector<std::optional<DecodedGame>> games(texts.size());
    Reuse reuse(before);
    std::size_t place = 0;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index]) {
            games[index] = reuse.Take(*texts[index], place++);
        }
    }
    Spares spares(before.size());
    reuse.ForEachNotTaken([&](DecodedGame& gone, std::size_t at) {
        if (letGo) {
            letGo(gone);
        }
        spares.Keep(std::move(gone.document), at);
    });
    GameDocumentReader reader;
    DecodedGames decoded;
    decoded.reserve(texts.size());
    place = 0;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (!texts[index]) {
            Skip(log, index, "\"Value\" is not a text");
            continue;
        }
        if (!games[index]) {
            games[index] = Read(reader, *texts[index], index, log, spares.Take(place));
        }
        ++place;
        if (games[index]) {
            decoded.push_back(std::move(*games[index]));
        }
    }
    return decoded;
}

// A finished row needs only the members a finished game's document keeps; a player named like the
// finished turn sees the whole document in an open row.
Json RowOf(const DecodedGame& game, Kind kind, Json over) {
    if (kind == Kind::Finished || game.whole) {
        return RowOf(game.document, kind, std::move(over));
    }
    return RowOf(*GameDocumentReader().ReadWhole(game.text), kind, std::move(over));
}

Json Filter(const DecodedGames& games, Kind kind,
            const std::optional<std::string>& playerPlayFabId) {
    Json rows = Json::array();
    for (const DecodedGame& game : games) {
        if (Belongs(kind, game.turn, playerPlayFabId)) {
            rows.push_back(RowOf(game, kind));
        }
    }
    return rows;
}

Json Filter(const std::optional<Json>& games, Kind kind,
            const std::optional<std::string>& playerPlayFabId, engine::LogSink* log) {
    return Filter(Decode(TextsOf(games), log), kind, playerPlayFabId);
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
