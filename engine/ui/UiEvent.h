#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"

namespace engine::ui {

// The listeners of a widget's notification (a click, a changed value). Two kinds:
// - bound listeners, set by scene data: they are copied with template copies, and one bound to a
//   component inside the template calls the copy's component (RemapReferences), and is skipped
//   once that component is gone;
// - run-time listeners, added by code: never copied.
// Invoke runs the bound ones first, then the run-time ones, each in the order added; one added
// twice runs twice. The lists are snapshotted per invoke, so a listener added during an invoke
// runs from the next one on, and one removed during it may still run in it.
template <class... Args>
class UiEvent {
public:
    using ListenerId = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : bound_(other.bound_) {}
    UiEvent& operator=(const UiEvent& other) {
        bound_ = other.bound_;
        runtime_.clear();
        return *this;
    }

    void AddBound(std::function<void(Args...)> listener) {
        bound_.push_back(
            {Handle<Component>(), [fn = std::move(listener)](Component*, Args... a) { fn(a...); }});
    }
    template <class T>
    void AddBound(T& target, void (T::*method)(Args...)) {
        bound_.push_back({Handle<Component>(&target), [method](Component* c, Args... a) {
                              (static_cast<T*>(c)->*method)(a...);
                          }});
    }
    // A bound listener on `target` running any code with it.
    template <class T>
    void AddBound(T& target, std::function<void(T&, Args...)> listener) {
        bound_.push_back(
            {Handle<Component>(&target), [fn = std::move(listener)](Component* c, Args... a) {
                 fn(*static_cast<T*>(c), a...);
             }});
    }

    ListenerId AddListener(std::function<void(Args...)> listener) {
        runtime_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [id](const Listener& l) { return l.id == id; });
    }
    // Run-time listeners only; bound ones stay, as scene data does.
    void RemoveAllListeners() { runtime_.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return bound_.size() + runtime_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Bound> bound = bound_;
        const std::vector<Listener> runtime = runtime_;
        for (const Bound& b : bound) {
            if (!b.target) {
                if (b.needsTarget) {
                    continue;
                }
                b.call(nullptr, args...);
            } else {
                b.call(b.target.Get(), args...);
            }
        }
        for (const Listener& l : runtime) {
            l.call(args...);
        }
    }

    void RemapReferences(const CopyMap& map) {
        for (Bound& b : bound_) {
            b.target = map.Remap(b.target);
        }
    }

private:
    struct Bound {
        Bound(Handle<Component> t, std::function<void(Component*, Args...)> c)
            : target(std::move(t)), call(std::move(c)), needsTarget(static_cast<bool>(target)) {}
        Handle<Component> target;
        std::function<void(Component*, Args...)> call;
        bool needsTarget;
    };
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> call;
    };

    std::vector<Bound> bound_;
    std::vector<Listener> runtime_;
    ListenerId lastId_ = 0;
};

}  // namespace engine::ui
