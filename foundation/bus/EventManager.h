#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "foundation/bus/EventDelegate.h"
#include "foundation/bus/GameEvent.h"

namespace Marrowgate::EventManagement {

// The typed event bus between components that do not hold each other.
//
// Contract:
// - One chain of listeners per event class; a class without listeners has no entry.
// - Chains are immutable: adding or removing stores a new chain. A delivery walks the chain that
//   was stored when it began, so listeners added during it take part from the next raise on, and
//   a listener removed during it is still called if it comes later in that chain.
// - Raise calls, synchronously and in the order they were added, the listeners registered for the
//   event's exact run-time class; listeners of a base class (GameEvent included) are not called.
//   An event without listeners is dropped silently.
// - A listener added twice runs twice; a removal takes the last equal entry.
// - A listener that throws ends the delivery; the exception reaches the raiser and the chains
//   stay as they were.
// Main thread only; there is no lock and no queue.
class EventManager {
public:
    template <class T>
    using EventDelegate = Marrowgate::EventManagement::EventDelegate<T>;

    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The bus of the current runtime, created on first use and never replaced.
    [[nodiscard]] static EventManager& Instance();

    template <class T>
    void AddListener(EventDelegate<T> listener) {
        Add(typeid(T), listener.Erased());
    }

    template <class T>
    void RemoveListener(EventDelegate<T> listener) {
        Remove(typeid(T), listener.Erased());
    }

    void Raise(const GameEvent& e) const;

    // Number of registrations for class T (zero when it has no entry).
    template <class T>
    [[nodiscard]] std::size_t ListenerCount() const {
        return Count(typeid(T));
    }

    // Whether class T has an entry, that is at least one listener.
    template <class T>
    [[nodiscard]] bool HasEntry() const {
        return Count(typeid(T)) != 0;
    }

private:
    using Chain = std::vector<detail::ErasedListener>;

    void Add(std::type_index key, const detail::ErasedListener& listener);
    void Remove(std::type_index key, const detail::ErasedListener& listener);
    [[nodiscard]] std::size_t Count(std::type_index key) const;

    std::unordered_map<std::type_index, std::shared_ptr<const Chain>> delegates_;
};

}  // namespace Marrowgate::EventManagement
