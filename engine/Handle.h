#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Something a weak Handle can point at: scene objects and components. Its lifetime token dies
// with it, so every handle to it reads empty from then on. Copies get a token of their own.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : token_(std::make_shared<char>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    [[nodiscard]] std::weak_ptr<const char> Token() const { return token_; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

// A weak reference to a scene object or component, kept across frames where a raw pointer must
// not be. Get() is null once the target has been destroyed (after the deferred destroy has been
// performed at the end of a frame; until then the target is still alive).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    // Null gives an empty handle.
    Handle(T* target) : target_(target) {  // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            token_ = target->Token();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] T* Get() const { return token_.expired() ? nullptr : target_; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] T* operator->() const { return Get(); }
    [[nodiscard]] T& operator*() const { return *Get(); }
    void Reset() { *this = Handle(); }

    // Two handles are equal when they name the same target (an expired handle equals none).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

}  // namespace engine
