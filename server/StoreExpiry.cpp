/*
 * Turns age settings into cutoff times and removes what is older, accounts first, then analytics
 * rows and mail. Storage does the choosing and deleting; `game` ends the matches and gets `batch`
 * for that.
 */
#include "server/StoreExpiry.h"

#include <spdlog/spdlog.h>

namespace zumbra::server {

std::vector<std::string> ExpireStores(ServerCore& core, GameService& game, InboxBatch& batch,
                                      std::int64_t nowMs) {
    Storage& storage = *core.storage;
    const ServerConfig& config = core.config;
    std::vector<std::string> closed = storage.ListAnonymousUnusedSince(
        nowMs - config.anonymousIdleExpiryMs, kMostAccountsPerPass);
    for (const std::string& uid : closed) {
        // Comes before the deletion, while the account and its player row are still stored.
        game.EndUnfinishedMatchesOf(uid, batch);
        storage.DeleteAccount(uid);
    }
    const std::size_t analytics = storage.PurgeAnalyticsEvents(nowMs - config.analyticsRetentionMs);
    const std::size_t mail = storage.PurgeMail(nowMs, nowMs - config.outboxRetentionMs);
    // A pass that removed nothing stays out of the log.
    if (!closed.empty() || analytics > 0 || mail > 0) {
        core.log->info("expired {} unused anonymous accounts, {} analytics rows, {} mails",
                       closed.size(), analytics, mail);
    }
    return closed;
}

}  // namespace zumbra::server
