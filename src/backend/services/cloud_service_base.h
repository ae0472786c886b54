#pragma once

#include "backend/results/result.h"
#include "platform/di/service.h"
#include "platform/engine/async/task.h"

namespace varelon {

/// What every backend service is: a service of the container.
class CloudServiceBase : public Service {
public:
    /// The outcome of a finished task. A cancelled one gives a failure without an exception.
    template <class T>
    static Result<T> ConvertToResult(const Task<T>& task) {
        switch (task.Status()) {
        case TaskStatus::Succeeded:
            return Result<T>(task.Result());
        case TaskStatus::Faulted:
            return Result<T>(task.Fault());
        default:
            return Result<T>(std::exception_ptr());
        }
    }
};

} // namespace varelon
