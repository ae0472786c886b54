/*
 * Holds the outcome that copies of a task share, and decides how it is reported. An outcome leaves
 * Pending once and then stays; asking for the result of a task that did not succeed throws. A
 * fault counts as seen when it is rethrown or fetched, and the destructor logs one that never was.
 */
#include "platform/engine/async/task.h"

#include "platform/engine/async/scheduler.h"
#include "platform/library/log.h"

namespace varelon {

bool IsCancellation(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const TaskCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

Task<> Delay(double seconds) {
    co_await RealSeconds(seconds);
}

namespace detail {

TaskOutcome::~TaskOutcome() {
    if (status == TaskStatus::Faulted && !faultWasSeen)
        Log::Exception(fault, "a task that nobody waited for");
}

void TaskOutcome::Fail(std::exception_ptr exception) {
    if (status != TaskStatus::Pending) return;
    status = IsCancellation(exception) ? TaskStatus::Cancelled : TaskStatus::Faulted;
    fault = std::move(exception);
}

void TaskOutcome::Cancel() {
    if (status == TaskStatus::Pending) status = TaskStatus::Cancelled;
}

void TaskOutcome::ThrowUnlessSucceeded() {
    if (status == TaskStatus::Succeeded) return;
    if (status == TaskStatus::Pending)
        throw std::logic_error("The result of an unfinished task was asked for.");
    // Cancel stores no exception, so `fault` may be null here and a new one is thrown.
    if (status == TaskStatus::Cancelled) throw TaskCancelled();

    faultWasSeen = true;
    std::rethrow_exception(fault);
}

void StartTask(std::coroutine_handle<> coroutine, RoutinePromise& promise, const Owner* owner) {
    Scheduler::Current().StartTask(coroutine, promise, owner);
}

} // namespace detail
} // namespace varelon
