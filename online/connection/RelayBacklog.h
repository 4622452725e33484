#pragma once

#include <map>
#include <string>

namespace Marrowgate::Helpers {

// This device's deals and moves that the game server has refused or not received, counted by
// match until it takes them. The game-server client keeps it and the connection watchdog reads
// it: while one of the running match's stands, a server that answers its probes is still no
// working connection, since the opponent waits for what never arrived. Kept in the runtime.
class RelayBacklog {
public:
    void Refused(const std::string& matchId) { ++waiting_[matchId]; }

    void Taken(const std::string& matchId) {
        const auto it = waiting_.find(matchId);
        if (it != waiting_.end() && --it->second <= 0) {
            waiting_.erase(it);
        }
    }

    // Relays of earlier matches no longer matter once another one runs.
    void KeepOnly(const std::string& matchId) {
        std::erase_if(waiting_, [&](const auto& entry) { return entry.first != matchId; });
    }

    [[nodiscard]] bool Holds(const std::string& matchId) const {
        return waiting_.contains(matchId);
    }

private:
    std::map<std::string, int> waiting_;
};

}  // namespace Marrowgate::Helpers
