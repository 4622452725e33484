/*
 * Maps each dependency status to a fixed name by a plain switch; the views point at string
 * literals, so they stay valid for the whole run and nobody has to free them.
 */
#include "platform/cloud/DependencyStatus.h"

namespace platform::cloud {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value that matches no case, such as a cast integer 42. The switch has no
    // default label, so compilers can warn when a new enumerator lacks its case.
    return "UnavailableOther";
}

}  // namespace platform::cloud
