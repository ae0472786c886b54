#include "platform/cloud/cloud_dependencies.h"

#include "platform/cloud/later.h"

namespace varelon {

Task<DependencyStatus> CheckAndFixDependencies() {
    return ResultLater(DependencyStatus::Available);
}

} // namespace varelon
