/*
 * Keeps listener chains by event type and hands events to them. Add and Remove copy the stored
 * chain, edit the copy and swap it in, so the chain a running Raise walks never changes under it.
 * Raise and Count only read the map.
 */
#include "foundation/bus/EventManager.h"

#include <algorithm>
#include <iterator>

namespace Marrowgate::EventManagement {

void EventManager::Add(std::type_index key, const detail::ErasedListener& listener) {
    auto found = delegates_.find(key);
    if (found == delegates_.end()) {
        delegates_.emplace(key, std::make_shared<const Chain>(Chain{listener}));
        return;
    }
    Chain next = *found->second;
    next.push_back(listener);
    found->second = std::make_shared<const Chain>(std::move(next));
}

void EventManager::Remove(std::type_index key, const detail::ErasedListener& listener) {
    auto found = delegates_.find(key);
    if (found == delegates_.end()) {
        return;
    }
    const Chain& chain = *found->second;
    auto last = std::find(chain.rbegin(), chain.rend(), listener);
    if (last == chain.rend()) {
        return;
    }
    Chain next;
    next.reserve(chain.size() - 1);
    // base() of a reverse iterator points one past its element, so prev steps back to the match:
    // for A, B, A and listener A it is index 2, leaving A, B.
    auto removed = std::prev(last.base());
    next.insert(next.end(), chain.begin(), removed);
    next.insert(next.end(), std::next(removed), chain.end());
    if (next.empty()) {
        delegates_.erase(found);
    } else {
        found->second = std::make_shared<const Chain>(std::move(next));
    }
}

void EventManager::Raise(const GameEvent& e) const {
    // GameEvent is polymorphic, so typeid on the reference yields the run-time class, not
    // GameEvent.
    auto found = delegates_.find(std::type_index(typeid(e)));
    if (found == delegates_.end()) {
        return;
    }
    // Holding the chain keeps it alive while listeners replace the stored one.
    const std::shared_ptr<const Chain> snapshot = found->second;
    for (const detail::ErasedListener& listener : *snapshot) {
        listener.invoke(listener.target, e);
    }
}

std::size_t EventManager::Count(std::type_index key) const {
    auto found = delegates_.find(key);
    return found == delegates_.end() ? 0 : found->second->size();
}

}  // namespace Marrowgate::EventManagement
