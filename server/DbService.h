#pragma once

#include <memory>
#include <string_view>

#include "server/HttpTypes.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The realtime-database stand-in under /db/v1/. A bearer id token is required and only the
// caller's own inbox ("messages/<uid>" and its children) can be read, deleted or listened to;
// only the server writes.
class DbService {
public:
    explicit DbService(ServerCore& core);
    DbService(const DbService&) = delete;
    DbService& operator=(const DbService&) = delete;

    // "value" (GET, DELETE) answers at once; "listen" answers with the user to stream to.
    HandlerResult Handle(std::string_view operation, const HttpRequest& request);

    // Registers a stream and replays the inbox's children as added, in key order, before any
    // live change can reach it. nullopt (after a cancel frame) when a cap is reached.
    std::optional<std::uint64_t> OpenStream(const std::string& uid,
                                            const std::shared_ptr<StreamSubscriber>& sink);
    void CloseStream(std::uint64_t id);

private:
    ServerCore& core_;
};

}  // namespace zumbra::server
