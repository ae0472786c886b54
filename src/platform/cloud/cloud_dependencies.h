#pragma once

#include "platform/engine/async/task.h"

#include <cstdint>

namespace varelon {

/// What the kit finds of what it needs on the device, as a phone's backend SDK reports it.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

/// Checks the kit's dependencies and mends what it can. A desktop has all that the kit needs, so it answers
/// `Available`, in a later frame.
Task<DependencyStatus> CheckAndFixDependencies();

} // namespace varelon
