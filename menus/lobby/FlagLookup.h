#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace Marrowgate::UI {

// The country flags by sprite name (a country code, as the game server stores it), built from
// the scene's flag list. The lobby rows, the leaderboard rows and the name form share it.
class FlagLookup {
public:
    FlagLookup() = default;
    explicit FlagLookup(const std::vector<const engine::Sprite*>& flagImages);

    // Null for a code without a flag (that row shows no flag).
    [[nodiscard]] const engine::Sprite* Find(std::string_view code) const;
    [[nodiscard]] std::size_t Size() const { return flags_.size(); }

private:
    std::map<std::string, const engine::Sprite*, std::less<>> flags_;
};

// A name from the server as a row shows it: one line of plain text, control characters left out,
// at most `maxCharacters` characters (the row's width; the label clips what still runs past).
[[nodiscard]] std::string RowName(std::string_view name, std::size_t maxCharacters = 24);

}  // namespace Marrowgate::UI
