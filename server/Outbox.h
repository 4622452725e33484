#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/ServerCore.h"

namespace zumbra::server {

// The mail the server owes its users, for whatever sends it. A stored mail keeps only what its
// text is made from: the address, the kind of mail, its expiry and its secret, sealed with a key
// derived from the key file, so a copy of the data alone holds no usable reset code (the
// account side keeps only the code's hash). The text is written when the mail is read.
struct MailToSend {
    std::string to;
    std::string subject;
    std::string body;
    std::int64_t createdMs = 0;
};

// Needs the state lock; goes into the caller's transaction.
void QueueResetMail(ServerCore& core, const std::string& email, const std::string& code,
                    std::int64_t nowMs, std::int64_t expiresMs);

// Every mail still kept, oldest first; takes the state lock.
std::vector<MailToSend> PendingMail(ServerCore& core);

}  // namespace zumbra::server
