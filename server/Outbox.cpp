/*
 * Stores password-reset codes sealed and turns them back into readable mail on request. Both
 * directions derive the same key from the token pepper, so changing the pepper or the derivation
 * label makes mail already stored unreadable.
 */
#include "server/Outbox.h"

#include <mutex>

#include "server/Crypto.h"

namespace zumbra::server {

namespace {

constexpr const char* kResetKind = "passwordReset";

KeyBytes MailKey(const ServerCore& core) {
    return DeriveKey(core.keys.tokenPepper, "outbox secret");
}

}  // namespace

void QueueResetMail(ServerCore& core, const std::string& email, const std::string& code,
                    std::int64_t nowMs, std::int64_t expiresMs) {
    core.storage->InsertMail(
        OutboxMail{email, kResetKind, Seal(MailKey(core), code), nowMs, expiresMs});
}

std::vector<MailToSend> PendingMail(ServerCore& core) {
    std::vector<OutboxMail> stored;
    {
        // Held only while copying the rows; unsealing and writing the text need no shared state.
        std::lock_guard lock(core.mutex);
        stored = core.storage->ListMail();
    }
    const KeyBytes key = MailKey(core);
    std::vector<MailToSend> mail;
    for (const OutboxMail& m : stored) {
        const auto code = Unseal(key, m.sealedSecret);
        // A mail of another kind, or one that does not unseal, is passed over without failing the
        // rest.
        if (m.kind != kResetKind || !code) {
            continue;
        }
        mail.push_back({m.to, "Reset your password",
                        "Use this code within one hour to choose a new password. " + *code,
                        m.createdMs});
    }
    return mail;
}

}  // namespace zumbra::server
