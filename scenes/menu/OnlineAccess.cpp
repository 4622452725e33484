/*
 * Forwards the menu's online requests to whichever controller instance exists at the time of each
 * call, keeping no pointer in between, and falls back to a log line or to false when there is
 * none.
 */
#include "scenes/menu/OnlineAccess.h"

#include "engine/Runtime.h"
#include "online/FirebaseAuthController.h"
#include "online/FirebaseMultiplayerController.h"

namespace zumbra::scenes::menu::OnlineAccess {

namespace {

using Marrowgate::Controllers::FirebaseMultiplayerController;
using Marrowgate::Controllers::FirebaseControllers::FirebaseAuthController;

}  // namespace

void GetLeaderboardPlayers() {
    if (auto* coordinator = FirebaseMultiplayerController::Instance()) {
        coordinator->GetLeaderboardPlayers();
    } else if (auto* runtime = engine::Runtime::CurrentOrNull()) {
        runtime->Log().Info("Leaderboard: no online layer to ask");
    }
}

bool HasRememberedAccount() {
    const auto* auth = FirebaseAuthController::Instance();
    return auth != nullptr && auth->HasRememberedAccount();
}

void RememberAccount(const std::string& email, const std::string& password) {
    if (auto* auth = FirebaseAuthController::Instance()) {
        auth->RememberAccount(email, password);
    } else if (auto* runtime = engine::Runtime::CurrentOrNull()) {
        runtime->Log().Warning("Account not remembered: no authentication controller");
    }
}

bool IsSignedIn() {
    const auto* auth = FirebaseAuthController::Instance();
    // A controller that exists but has an empty user id counts as signed out.
    return auth != nullptr && !auth->UserID().empty();
}

}  // namespace zumbra::scenes::menu::OnlineAccess
