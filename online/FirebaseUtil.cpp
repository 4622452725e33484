/*
 * Settles which instance is kept and turns the outcome of one asynchronous check into state for
 * the whole runtime. Wake registers the instance and starts the check; both the finished check and
 * a lack of services end in DependencyCheckCompleted, which sets the gate and, on success, stores
 * the options and raises the event. The static queries read that per-runtime state and answer
 * null, false or empty when no runtime is current.
 */
#include "online/FirebaseUtil.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "platform/cloud/CloudServices.h"

// The process-wide values, one set per runtime.
struct FirebaseUtil::State {
    engine::Handle<FirebaseUtil> instance;
    std::optional<platform::cloud::AppOptions> app;
};

using platform::cloud::DependencyStatus;

FirebaseUtil* FirebaseUtil::Instance() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    const State* state = runtime == nullptr ? nullptr : runtime->Find<State>();
    return state == nullptr ? nullptr : state->instance.Get();
}

bool FirebaseUtil::IsFirebaseSafeToUse() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime != nullptr && Marrowgate::Helpers::AnalyticsGate::IsOpen(*runtime);
}

std::optional<platform::cloud::AppOptions> FirebaseUtil::App() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    const State* state = runtime == nullptr ? nullptr : runtime->Find<State>();
    return state == nullptr ? std::nullopt : state->app;
}

platform::cloud::Analytics* FirebaseUtil::AnalyticsIfSafe() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime == nullptr ? nullptr
                              : Marrowgate::Helpers::AnalyticsGate::AnalyticsIfOpen(*runtime);
}

void FirebaseUtil::Wake() {
    Owner().KeepAcrossLoads();
    State& state = GetRuntime().Get<State>();
    FirebaseUtil* kept = state.instance.Get();
    // A kept instance whose object is already due for destruction counts as gone, so this one
    // takes its place and runs its own check.
    if (kept != nullptr && kept != this && !kept->Owner().DestroyRequested()) {
        // When both components sit on one object, destroying it would take the kept instance down
        // too, so the later one just returns.
        if (&kept->Owner() != &Owner()) {
            Owner().Destroy();
        }
        return;
    }
    if (kept == this) {
        return;
    }
    // Registered before the check starts, because without services the check completes inside the
    // call below.
    state.instance = engine::Handle<FirebaseUtil>(this);
    StartDependencyCheck();
}

void FirebaseUtil::StartDependencyCheck() {
    auto* services = GetRuntime().Find<platform::cloud::CloudServices>();
    if (services == nullptr) {
        DependencyCheckCompleted(DependencyStatus::UnavailableMissing);
        return;
    }
    // The continuation may run after this component is gone, so it holds a handle and tests it
    // instead of capturing this.
    engine::Handle<FirebaseUtil> self(this);
    services->CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](const platform::cloud::Task<DependencyStatus>& task) {
            FirebaseUtil* util = self.Get();
            if (util == nullptr) {
                return;
            }
            // Result is read only from a task that succeeded; a failed one is reported as
            // UnavailableOther.
            util->DependencyCheckCompleted(task.IsCompletedSuccessfully()
                                               ? task.Result()
                                               : DependencyStatus::UnavailableOther);
        });
}

void FirebaseUtil::DependencyCheckCompleted(DependencyStatus status) {
    engine::Runtime& runtime = GetRuntime();
    State& state = runtime.Get<State>();
    if (status != DependencyStatus::Available) {
        runtime.Log().Error("Could not resolve all Firebase dependencies: " +
                            std::string(platform::cloud::DependencyStatusName(status)));
        runtime.Get<Marrowgate::Helpers::AnalyticsGate>().isOpen = false;
        return;
    }
    if (auto* services = runtime.Find<platform::cloud::CloudServices>()) {
        state.app = services->DefaultAppOptions();
    }
    // Options and gate are set before the event is raised, so its handlers can already use both.
    runtime.Get<Marrowgate::Helpers::AnalyticsGate>().isOpen = true;
    runtime.Get<Marrowgate::EventManagement::EventManager>().Raise(
        Marrowgate::EventManagement::GameEvents::FirebaseUtilInitializedEvent());
    runtime.Log().Info("Firebase Started.");
}
