#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "server/Storage.h"
#include "server/StreamHub.h"

namespace zumbra::server {

// Writes inbox messages inside the caller's transaction and reports them to the open streams
// only once that transaction has committed: a stream never shows a message that was rolled back.
// Used under the server's state lock, so ids, commits and reports keep one order.
class InboxBatch {
public:
    InboxBatch(Storage& storage, StreamHub& hub, std::size_t maxPerUser);
    InboxBatch(const InboxBatch&) = delete;
    InboxBatch& operator=(const InboxBatch&) = delete;

    bool HasRoom(const std::string& uid) const;
    // False when the user's inbox is full; nothing is written then.
    bool Write(const std::string& uid, const std::string& type, const nlohmann::ordered_json& data);
    // The same with the message already made up by MessageJson.
    bool WriteJson(const std::string& uid, std::string messageJson);
    // Call after the commit.
    void Publish(std::int64_t nowMs);
    // Messages written so far; forgetting those after a mark is for a part that rolled back.
    std::size_t Size() const { return pending_.size(); }
    void ForgetFrom(std::size_t mark) { pending_.resize(std::min(mark, pending_.size())); }

    static std::string MessageJson(const std::string& type, const nlohmann::ordered_json& data);

private:
    struct Pending {
        std::string uid;
        InboxMessage message;
    };

    Storage& storage_;
    StreamHub& hub_;
    std::size_t maxPerUser_;
    std::vector<Pending> pending_;
};

}  // namespace zumbra::server
