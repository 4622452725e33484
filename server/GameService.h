#pragma once

#include <string>
#include <string_view>

#include "server/HttpTypes.h"
#include "server/Inbox.h"
#include "server/ReplayCache.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The game server under /game/: the GET endpoints the app's game-server client sends, with
// identity from the bearer id token. Every answer is JSON of the endpoint's record; every
// failure is that record's not-done form (for the name check: "taken"), never an empty body.
class GameService {
public:
    explicit GameService(ServerCore& core);
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // `path` is the part after "/game/", `query` the raw text after "?". A deal or move sent
    // again with the same `requestId` gets the first answer and is not relayed again.
    HandlerResult Handle(std::string_view path, std::string_view query,
                         const std::optional<std::string>& bearer,
                         const std::optional<std::string>& requestId = std::nullopt);

    // Expires waiting searches and open matches, and ends started matches whose participant's
    // event stream has been gone too long. Takes the state lock.
    void Tick();

    // Ends every search or match of the user; opponents of started matches get "matchTimeout".
    // Needs the state lock held; messages go into `batch`.
    void EndUnfinishedMatchesOf(const std::string& uid, InboxBatch& batch);

    // Needs the state lock.
    ReplayCache& Replays() { return replays_; }

private:
    ServerCore& core_;
    ReplayCache replays_;
    std::int64_t lastPurgeMs_ = 0;
};

}  // namespace zumbra::server
