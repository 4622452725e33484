#pragma once

#include "platform/Json.h"
#include "table/olderonline/MatchDocument.h"

namespace olderbench {

// Mid-game from the player's side: full hands, a board of four, a deck of 24 and some captures.
MatchDocumentSource MidGame();

// The player's games as the service lists them: `count` elements, a third each open, waiting and
// finished (won and lost in turn), every document a full mid-game view of game `game` as a text
// under "Value".
platform::Json GameList(int count, int game = 3);

inline constexpr const char* kPlayer = "PLAYER0123456789";

}  // namespace olderbench
