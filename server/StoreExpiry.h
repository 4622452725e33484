#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/GameService.h"
#include "server/Inbox.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// Cuts back the stores that would otherwise grow with every visitor, each by an age setting:
// anonymous accounts nobody has signed in with or renewed for `anonymousIdleExpiryMs` (with what
// hangs off them: matches ended, sessions, tokens, player row, inbox), analytics rows older than
// `analyticsRetentionMs`, and outbox mail past its expiry or older than `outboxRetentionMs`.
// At most `kMostAccountsPerPass` accounts go per pass, so one pass never holds the lock long.
//
// Needs the state lock and a transaction; answers the closed accounts, whose event streams the
// caller ends once the transaction has committed.
std::vector<std::string> ExpireStores(ServerCore& core, GameService& game, InboxBatch& batch,
                                      std::int64_t nowMs);

inline constexpr std::size_t kMostAccountsPerPass = 500;

}  // namespace zumbra::server
