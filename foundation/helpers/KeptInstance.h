#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"

namespace Marrowgate::Helpers {

// The one kept instance of component type T in a runtime: the "static instance" of the keep-one
// components, held weakly so that a destroyed instance counts as none. An instance whose object
// is already marked for destruction counts as none too, so a newcomer in the same frame takes
// over instead of destroying itself as well.
template <class T>
class KeptInstance {
public:
    [[nodiscard]] static T* Find(engine::Runtime& runtime) {
        const KeptInstance* slot = runtime.Find<KeptInstance>();
        return slot == nullptr ? nullptr : slot->Alive();
    }
    [[nodiscard]] static T* Find() {
        engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
        return runtime == nullptr ? nullptr : Find(*runtime);
    }

    // The keep-one rule, for the wake of `candidate`: true when `candidate` is, or has now become,
    // the kept instance (its object then survives scene loads); false when another one is kept,
    // in which case `candidate`'s whole object has been asked to go.
    static bool Claim(T& candidate) {
        engine::Runtime& runtime = candidate.GetRuntime();
        KeptInstance& slot = runtime.Get<KeptInstance>();
        T* kept = slot.Alive();
        if (kept == &candidate) {
            return true;
        }
        if (kept != nullptr) {
            candidate.Owner().Destroy();
            return false;
        }
        slot.instance_ = engine::Handle<T>(&candidate);
        candidate.Owner().KeepAcrossLoads();
        return true;
    }

    // Same, with the "Instance: <object name>" line the keep-one components log at wake.
    static bool ClaimLogged(T& candidate) {
        candidate.GetRuntime().Log().Info("Instance: " + candidate.Owner().Name());
        return Claim(candidate);
    }

private:
    [[nodiscard]] T* Alive() const {
        T* kept = instance_.Get();
        return kept != nullptr && !kept->Owner().DestroyRequested() ? kept : nullptr;
    }

    engine::Handle<T> instance_;
};

}  // namespace Marrowgate::Helpers
