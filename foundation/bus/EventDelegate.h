#pragma once

#include <type_traits>

#include "foundation/bus/GameEvent.h"

namespace Marrowgate::EventManagement {

namespace detail {

// One distinct address per bound member operation: the identity of the operation inside a
// delegate, comparable across delegates made separately for the same operation.
template <auto Method>
inline constexpr char methodTag = 0;

template <class M>
struct MemberHandler;

template <class C, class T>
struct MemberHandler<void (C::*)(const T&)> {
    using Target = C;
    using Event = T;
};

template <class C, class T>
struct MemberHandler<void (C::*)(const T&) const> {
    using Target = const C;
    using Event = T;
};

// A listener with its event class erased, as the bus stores it. Equal when target and operation
// are the same; the call stub is a function of the operation, so it need not be compared.
struct ErasedListener {
    void* target;
    const void* method;
    void (*invoke)(void* target, const GameEvent& eventDetails);

    friend bool operator==(const ErasedListener& a, const ErasedListener& b) {
        return a.target == b.target && a.method == b.method;
    }
};

}  // namespace detail

// A bus listener for events of class T: the pair (target object, member operation), bound at
// compile time. Two delegates made separately for the same object and the same operation compare
// equal, which is how a component removes the listener it added earlier.
//
// The delegate does not own its target: the target removes its listeners before it goes away
// (components do it in became-inactive, which always runs before destroy).
template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<GameEvent, T>, "bus events derive from GameEvent");

public:
    template <auto Method>
    [[nodiscard]] static EventDelegate Bind(
        typename detail::MemberHandler<decltype(Method)>::Target* target) {
        using Handler = detail::MemberHandler<decltype(Method)>;
        static_assert(std::is_same_v<typename Handler::Event, T>,
                      "the operation must take the delegate's event class");
        void* object = const_cast<void*>(static_cast<const void*>(target));
        return EventDelegate(detail::ErasedListener{
            object, &detail::methodTag<Method>, [](void* self, const GameEvent& eventDetails) {
                (static_cast<typename Handler::Target*>(self)->*Method)(
                    static_cast<const T&>(eventDetails));
            }});
    }

    void operator()(const T& eventDetails) const { erased_.invoke(erased_.target, eventDetails); }

    [[nodiscard]] const detail::ErasedListener& Erased() const { return erased_; }

    friend bool operator==(const EventDelegate& a, const EventDelegate& b) {
        return a.erased_ == b.erased_;
    }

private:
    explicit EventDelegate(detail::ErasedListener erased) : erased_(erased) {}

    detail::ErasedListener erased_;
};

// Binds `Method` (a member operation taking `const Event&`) to `target`, deducing the event class:
// `Listener<&ShowPopupHelper::HidePopupHandler>(this)`.
template <auto Method>
[[nodiscard]] auto Listener(typename detail::MemberHandler<decltype(Method)>::Target* target) {
    using Event = typename detail::MemberHandler<decltype(Method)>::Event;
    return EventDelegate<Event>::template Bind<Method>(target);
}

}  // namespace Marrowgate::EventManagement
