#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/bus/GameEvent.h"

// An online match: deals, moves, the opponent, the connection and the rematch.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement {

// The opponent's move as a move text.
class OpponentSelectedCardsEvent : public GameEvent {
public:
    explicit OpponentSelectedCardsEvent(std::string selectedCards)
        : SelectedCards(std::move(selectedCards)) {}

    std::string SelectedCards;
};

}  // namespace Marrowgate::EventManagement

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// The game server ended the match for a lost opponent. MatchId names the match it ended (empty
// when the message named none), so a late timeout of an earlier match can be told apart.
class MatchTimeOutEvent : public GameEvent {
public:
    MatchTimeOutEvent() = default;
    explicit MatchTimeOutEvent(std::string matchId) : MatchId(std::move(matchId)) {}

    std::string MatchId;
};

// A match started.
class OpponentFoundEvent : public GameEvent {
public:
    OpponentFoundEvent(std::string masterId, std::string opponentId)
        : MasterId(std::move(masterId)), OpponentId(std::move(opponentId)) {}

    std::string MasterId;
    std::string OpponentId;
};

// The opponent offered a rematch.
class RematchOfferedEvent : public GameEvent {};

// A deal in deal texts: the undealt deck, the opponent's and the player's cards. Only its two
// kinds below are raised; the bus calls the listeners of an event's exact class.
class DealTextsEvent : public GameEvent {
public:
    DealTextsEvent(std::string deckCards, std::string opponentCards, std::string playerCards)
        : DeckCards(std::move(deckCards)),
          OpponentCards(std::move(opponentCards)),
          PlayerCards(std::move(playerCards)) {}

    std::string DeckCards;
    std::string OpponentCards;
    std::string PlayerCards;
};

// The match master's deal to publish.
class SendDeckCardsEvent : public DealTextsEvent {
public:
    using DealTextsEvent::DealTextsEvent;
};

// The player's move to publish: the moved cards (their components), hand card first. The
// handles are weak: a card destroyed before a listener reads it reads empty.
class SendMoveEvent : public GameEvent {
public:
    explicit SendMoveEvent(std::vector<engine::Handle<engine::Component>> selectedCards)
        : SelectedCards(std::move(selectedCards)) {}

    std::vector<engine::Handle<engine::Component>> SelectedCards;
};

// The opponent's display name.
class SetEnemyNameTextEvent : public GameEvent {
public:
    explicit SetEnemyNameTextEvent(std::string enemyName) : EnemyName(std::move(enemyName)) {}

    std::string EnemyName;
};

// A deal received from the opponent's device.
class SetGameCardsEvent : public DealTextsEvent {
public:
    using DealTextsEvent::DealTextsEvent;
};

// Fill and place the connection-lost popup.
class SetTimeoutPopupEvent : public GameEvent {
public:
    SetTimeoutPopupEvent(bool enemyLostConnection, float enemyAreaHeight, float playerAreaHeight,
                         float safeAreaPositionY)
        : EnemyLostConnection(enemyLostConnection),
          EnemyAreaHeight(enemyAreaHeight),
          PlayerAreaHeight(playerAreaHeight),
          SafeAreaPositionY(safeAreaPositionY) {}

    bool EnemyLostConnection;
    float EnemyAreaHeight;
    float PlayerAreaHeight;
    float SafeAreaPositionY;
};

// Show the older connection-error panel.
class ShowConnectionErrorEvent : public GameEvent {};

// The rematch is accepted and starts.
class StartingRematchEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
