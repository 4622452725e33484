#pragma once

#include <string_view>

namespace platform::cloud {

// The outcome of the cloud services' dependency check. UnavailableMissing: the installation does
// not configure the services; UnavailableOther: configured but not reachable or not usable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The printable name, the enumerator's own ("UnavailableOther").
[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace platform::cloud
