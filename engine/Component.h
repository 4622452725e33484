#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/CopyMap.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Runtime;

namespace detail {
class Lifecycle;
}

// Behaviour attached to a scene object. The engine calls the hooks below at fixed points of the
// frame (see Runtime.h for the order of the eight steps). Lifecycle rules:
// - Wake runs once, the first time the object is active, also when this component is disabled.
//   Adding a component to an active object at run time (or copying a template) wakes it, and
//   makes it active, inside the call. A component whose object is destroyed during its wake never
//   becomes active.
// - BecameActive runs whenever the component is enabled and its object active in the hierarchy,
//   after it woke; BecameInactive runs when that stops being so, always before Destroyed.
//   Enabling or disabling runs them at once.
// - Start runs once, before the first Update, in the start step after every BecameActive of
//   that frame.
// - Update runs once a frame, in the update step, while enabled and active and once Start ran.
// - Disabling stops Update, Pressed and Released; routines and delayed calls go on. Deactivating
//   or destroying the object ends them.
// - Destroyed runs once, for components that woke, when the object (or the component) is
//   really destroyed, at the end of the frame in which the destroy was asked for.
class Component : public Trackable {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    [[nodiscard]] GameObject& Owner() const { return *owner_; }
    [[nodiscard]] Runtime& GetRuntime() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and the object active in the hierarchy.
    [[nodiscard]] bool ActiveAndEnabled() const;

    // Runs the routine's first step at once, inside this call. Refused (with a log line and an
    // empty handle) when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops it; a routine stopping itself ends at its next suspension.
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Calls `action` once `seconds` of game time have passed (in step 6 of a later frame, as
    // WaitGameSeconds does). Several calls of one name may be pending; each fires.
    void CallLater(std::string name, double seconds, std::function<void()> action);
    // Removes every pending call of this name on this component.
    void CancelCalls(std::string_view name);
    void CancelAllCalls();
    [[nodiscard]] bool CallPending(std::string_view name) const;

    // Template copies (engine::Instantiate): a component type that can be copied overrides
    // Clone (derive from Cloneable<T> for the usual copy-constructor version). Components that
    // return null are left out of the copy.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy once the whole copied tree exists, so handles that pointed inside the
    // template can be pointed at the copy (CopyMap::Remap).
    virtual void RemapReferences(const CopyMap& map) { static_cast<void>(map); }

protected:
    // Copies settings only: the copy belongs to no object and has not woken.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

    // For a setter of the drawing order (a sorting layer or order, a canvas mode): orders
    // remembered under the scenes' structure version are found again. Nothing before attaching.
    void NoteDrawOrderChange();

    // Once, the first time the object is active (also when this component is disabled).
    virtual void Wake() {}
    // When enabled and active after being otherwise (and after Wake).
    virtual void BecameActive() {}
    // Once, in the start step before the first Update.
    virtual void Start() {}
    // Every frame in the update step while enabled and active.
    virtual void Update() {}
    // When it stops being enabled and active; always before Destroyed.
    virtual void BecameInactive() {}
    // Once, when really destroyed (only if it woke).
    virtual void Destroyed() {}
    // In the input step, when a press lands on this object's hit box, and its release.
    virtual void Pressed() {}
    virtual void Released() {}
    // In the platform step, from the window (or the phone): pause/resume and focus changes.
    virtual void ApplicationPause(bool paused) { static_cast<void>(paused); }
    virtual void ApplicationFocus(bool focused) { static_cast<void>(focused); }
    // When the app quits, before everything becomes inactive and is destroyed.
    virtual void ApplicationQuit() {}

private:
    friend class GameObject;
    friend class detail::Lifecycle;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool activeDelivered_ = false;
    bool destroyRequested_ = false;
    bool destroyedDelivered_ = false;
};

// Gives a component type the copy-constructor Clone that template copies use.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
