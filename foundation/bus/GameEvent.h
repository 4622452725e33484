#pragma once

namespace Marrowgate::EventManagement {

// The base of every bus event. It carries nothing; it exists so that the bus can take any event
// by reference and find its exact run-time class.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

}  // namespace Marrowgate::EventManagement
