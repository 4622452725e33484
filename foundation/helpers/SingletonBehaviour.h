#pragma once

#include "engine/Component.h"
#include "foundation/helpers/KeptInstance.h"

namespace Marrowgate::Helpers {

// The keep-one-instance base of scene components: the first instance of T that wakes is kept for
// the whole run and survives scene loads; a later one destroys its own whole object in its wake,
// so it never becomes active, never starts and never reaches KeptWake. A destroyed instance
// counts as none, so the next one to wake is kept.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // The kept instance in the current runtime; null before one woke and after it was destroyed.
    [[nodiscard]] static T* Instance() { return KeptInstance<T>::Find(); }

protected:
    // Once, in the wake of the kept instance, after it was retained.
    virtual void KeptWake() {}

private:
    void Wake() final {
        if (KeptInstance<T>::ClaimLogged(static_cast<T&>(*this))) {
            KeptWake();
        }
    }
};

}  // namespace Marrowgate::Helpers
