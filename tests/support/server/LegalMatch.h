#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// One relay of a match as the tables send it to zumbra-server.
struct MatchRelay {
    bool byMaster = false;
    bool deal = false;
    // The query after "?", encoded as the game-server client encodes it.
    std::string query;
    // A move's card names, hand card first; a deal's card names by where they go.
    std::vector<std::string> cards;
    std::vector<std::string> masterHand;
    std::vector<std::string> board;
    std::vector<std::string> otherHand;
    // A deal's texts as the master's table raises them (SendDeckCardsEvent's three).
    std::string boardText;
    std::string otherHandText;
    std::string masterHandText;
};

// A whole legal match, both sides played by the computer from `seed`, as the relays the master's
// and the other device's tables send: the master opens, deals each game and round, and the other
// device plays the rules' other side.
struct LegalMatch {
    std::vector<MatchRelay> relays;
    bool masterWins = false;
};
LegalMatch PlayLegalMatch(std::uint64_t seed);

}  // namespace testsupport
