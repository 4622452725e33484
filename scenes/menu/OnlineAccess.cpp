#include "scenes/menu/OnlineAccess.h"

#include "engine/Runtime.h"

namespace zumbra::scenes::menu::OnlineAccess {

void GetLeaderboardPlayers() {
    if (auto* runtime = engine::Runtime::CurrentOrNull()) {
        runtime->Log().Info("Leaderboard: no online layer to ask");
    }
}

bool HasRememberedAccount() {
    return false;
}

void RememberAccount(const std::string&, const std::string&) {
    if (auto* runtime = engine::Runtime::CurrentOrNull()) {
        runtime->Log().Warning("Account not remembered: no authentication controller");
    }
}

bool IsSignedIn() {
    return false;
}

}  // namespace zumbra::scenes::menu::OnlineAccess
