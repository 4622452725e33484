/*
 * Passes a component's requests on to the runtime it reaches through its owner: routines, delayed
 * calls and the scenes' structure version. Starting or scheduling hands over the component itself
 * as host, which is how its work is later found and stopped.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/detail/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Runtime& Component::GetRuntime() const {
    return owner_->GetRuntime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // An unattached component only stores the flag. Otherwise the version moves before the hooks
    // run, so a hook asking for Camera::Main doesn't get an outdated answer.
    if (owner_ != nullptr) {
        owner_->GetRuntime().Scenes().NoteStructureChange();
        detail::Lifecycle::Refresh(*this);
    }
}

void Component::NoteDrawOrderChange() {
    if (owner_ != nullptr) {
        owner_->GetRuntime().Scenes().NoteStructureChange();
    }
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetRuntime().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    GetRuntime().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    GetRuntime().Routines().StopAll(*this);
}

void Component::CallLater(std::string name, double seconds, std::function<void()> action) {
    GetRuntime().Calls().Schedule(*this, std::move(name), seconds, std::move(action));
}

void Component::CancelCalls(std::string_view name) {
    GetRuntime().Calls().Cancel(*this, name);
}

void Component::CancelAllCalls() {
    GetRuntime().Calls().CancelAll(*this);
}

bool Component::CallPending(std::string_view name) const {
    // Can be asked before attaching, unlike scheduling or cancelling, which need an owner.
    return owner_ != nullptr && GetRuntime().Calls().Pending(*this, name);
}

}  // namespace engine
