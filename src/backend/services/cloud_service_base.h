#pragma once

#include "backend/results/result.h"
#include "platform/di/service.h"
#include "platform/engine/async/task.h"
#include "platform/engine/async/waits.h"

#include <exception>

namespace varelon {

/// Why a finished task did not succeed: its fault, or TaskCancelled when it was cancelled.
template <class T>
std::exception_ptr TaskFailure(const Task<T>& task) {
    if (std::exception_ptr fault = task.Fault()) return fault;
    return std::make_exception_ptr(TaskCancelled());
}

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

    /// Waits until the task is done, for at most 20 seconds; then it is cancelled.
    template <class T>
    static Task<> WaitForTask(Task<T> task) {
        constexpr double kLimitSeconds = 20;
        constexpr double kTestSeconds = 0.25;
        for (double waited = 0; !task.IsDone(); waited += kTestSeconds) {
            if (waited >= kLimitSeconds) throw TaskCancelled();
            co_await RealSeconds(kTestSeconds);
        }
    }

    /// The task's result once it is done, or its failure; cancelled after 20 seconds.
    template <class T>
    static Task<Result<T>> WaitForResult(Task<Result<T>> resultTask) {
        co_await WaitForTask(resultTask);
        co_return co_await resultTask;
    }
};

} // namespace varelon
