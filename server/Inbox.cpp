/*
 * Inserts each message through storage at once, inside whatever transaction the caller has open,
 * and keeps its uid, id and text in a pending list. After the commit that list goes to the stream
 * hub in the order written and is emptied, so the batch can be used again.
 */
#include "server/Inbox.h"

namespace zumbra::server {

InboxBatch::InboxBatch(Storage& storage, StreamHub& hub, std::size_t maxPerUser)
    : storage_(storage), hub_(hub), maxPerUser_(maxPerUser) {}

std::string InboxBatch::MessageJson(const std::string& type, const nlohmann::ordered_json& data) {
    nlohmann::ordered_json message;
    message["type"] = type;
    // Null data goes out as {}, so messageData is never null.
    message["messageData"] = data.is_null() ? nlohmann::ordered_json::object() : data;
    // With replace, invalid UTF-8 becomes U+FFFD; the default handler would throw.
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool InboxBatch::Write(const std::string& uid, const std::string& type,
                       const nlohmann::ordered_json& data) {
    return WriteJson(uid, MessageJson(type, data));
}

bool InboxBatch::HasRoom(const std::string& uid) const {
    return storage_.CountMessages(uid, maxPerUser_) < maxPerUser_;
}

bool InboxBatch::WriteJson(const std::string& uid, std::string messageJson) {
    if (!HasRoom(uid)) {
        return false;
    }
    InboxMessage message{storage_.NextMessageId(), std::move(messageJson)};
    storage_.InsertMessage(uid, message);
    pending_.push_back({uid, std::move(message)});
    return true;
}

void InboxBatch::Publish(std::int64_t nowMs) {
    const FrameHandOver handOver;
    for (Pending& p : pending_) {
        hub_.ChildAdded(p.uid, std::move(p.message.id), std::move(p.message.bodyJson), nowMs);
    }
    pending_.clear();
}

}  // namespace zumbra::server
