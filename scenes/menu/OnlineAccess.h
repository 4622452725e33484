#pragma once

#include <string>

// The few direct calls the menu's online screens make into the run's online layer (the
// leaderboard request, the remembered account, whether a user is signed in), handed to the
// screens as scene data so the menus need not know the online layer. Each works on the current
// runtime; without an online layer they ask nothing and answer "no".
namespace zumbra::scenes::menu::OnlineAccess {

void GetLeaderboardPlayers();
[[nodiscard]] bool HasRememberedAccount();
void RememberAccount(const std::string& email, const std::string& password);
[[nodiscard]] bool IsSignedIn();

}  // namespace zumbra::scenes::menu::OnlineAccess
