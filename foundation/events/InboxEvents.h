#pragma once

#include <string>
#include <utility>

#include "foundation/bus/GameEvent.h"

// Which user's realtime inbox the listener follows.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// Switch the inbox listener to this user's inbox.
class RestartListeningEvent : public GameEvent {
public:
    explicit RestartListeningEvent(std::string userID) : UserID(std::move(userID)) {}

    std::string UserID;
};

// Start listening to this user's inbox.
class StartListeningEvent : public GameEvent {
public:
    explicit StartListeningEvent(std::string userID) : UserID(std::move(userID)) {}

    std::string UserID;
};

}  // namespace Marrowgate::EventManagement::GameEvents
