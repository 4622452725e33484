#pragma once

#include <string>

#include "platform/Json.h"

class MultiPlayerGame_Controller;

// What the older online table asks of the older online client, which lives on the carrier: the
// menu's client implements it, the table finds it there by this type, so neither layer needs the
// other's headers. Each operation is given the table to answer; an answer comes later, never
// inside the call.
class OlderOnlineTableService {
public:
    virtual ~OlderOnlineTableService() = default;

    // Stores both documents after a move.
    virtual void makeMove(const std::string& opponentPlayFabId, const std::string& playerPlayFabId,
                          const platform::Json& playerDataJSON,
                          const platform::Json& opponentDataJSON,
                          MultiPlayerGame_Controller& multiPlayerGame_Controller) = 0;
    // Fetches the game while the table waits for the opponent's move.
    virtual void getGameInfos(const std::string& opponentPlayFabId, const std::string& myPlayFabId,
                              MultiPlayerGame_Controller& multiPlayerGame_Controller) = 0;
    // Stores the end of a match.
    virtual void finishGame(const std::string& enemyPlayFabId, const std::string& playerPlayFabId,
                            const platform::Json& playerGameInfo,
                            const platform::Json& enemyGameInfo, bool myTurn, bool firstTime,
                            MultiPlayerGame_Controller& multiPlayerGame_Controller) = 0;
    virtual void OfferRematch(const std::string& playerPlayFabid,
                              const std::string& opponentPlayFabId,
                              MultiPlayerGame_Controller& multiPlayerGame_Controller) = 0;
    virtual void sendMovePushNote(const std::string& enemyPlayFabId,
                                  MultiPlayerGame_Controller& multiPlayerGame_Controller) = 0;

protected:
    OlderOnlineTableService() = default;
    OlderOnlineTableService(const OlderOnlineTableService&) = default;
    OlderOnlineTableService& operator=(const OlderOnlineTableService&) = default;
};
