#pragma once

#include "platform/engine/async/waits.h"
#include "platform/library/callback.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace varelon {

enum class TaskStatus { Pending, Succeeded, Faulted, Cancelled };

/// Thrown by waiting for a cancelled task. It cancels the task, or quietly ends the sequence, that lets it
/// out.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("The task was cancelled.") {}
};

bool IsCancellation(const std::exception_ptr& exception);

template <class T = void>
class Task;

namespace detail {

struct TaskOutcome {
    TaskOutcome() = default;
    TaskOutcome(const TaskOutcome&) = delete;
    ~TaskOutcome();

    void Fail(std::exception_ptr exception);
    void Cancel();
    void ThrowUnlessSucceeded();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr fault;
    bool faultWasSeen = false;
};

template <class T>
struct TaskState : TaskOutcome {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class T>
struct TaskPromise;

} // namespace detail

/// A result that arrives later: a value, a fault or a cancellation. Copies share it. Main thread only.
///
/// A function that returns a Task may be a coroutine. It starts at once, and after a wait goes on early in a
/// frame, before any Start. It runs whether or not anyone keeps the task; a fault that nobody looked at is
/// logged. A member function of an Owner is cancelled when that owner dies, and so is a free function whose
/// first parameter is one. Take other parameters by value, and never make a capturing lambda a coroutine: its
/// captures would be gone after the first wait.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    /// No task. It counts as cancelled.
    Task() = default;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state(std::move(state)) {}

    TaskStatus Status() const {
        return state ? state->status : TaskStatus::Cancelled;
    }

    bool IsDone() const {
        return Status() != TaskStatus::Pending;
    }

    bool Succeeded() const {
        return Status() == TaskStatus::Succeeded;
    }

    /// Null unless it is faulted.
    std::exception_ptr Fault() const {
        if (Status() != TaskStatus::Faulted) return nullptr;
        state->faultWasSeen = true;
        return state->fault;
    }

    /// The value of a task that succeeded. Otherwise throws its fault, or TaskCancelled.
    T Result() const {
        if (!state) throw TaskCancelled();
        state->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }

    /// `co_await task` answers Result(). It does not suspend when the task is done already.
    auto operator co_await() const {
        struct ResultWait : DoneWait {
            using DoneWait::DoneWait;

            T await_resume() const {
                return this->task.Result();
            }
        };
        return ResultWait(*this);
    }

    /// `co_await task.Finished()` waits for any outcome, and throws nothing.
    [[nodiscard]] auto Finished() const {
        return DoneWait(*this);
    }

    /// Calls back with this task once it is done, whatever the outcome; never inside this call.
    template <std::derived_from<Owner> O, class Function>
    void Then(O& owner, Function function) const;

private:
    struct DoneWait : Wait {
        explicit DoneWait(Task task) : Wait(Timing::TaskResult), task(std::move(task)) {}

        bool IsOver() override {
            return task.IsDone();
        }

        Task task;
    };

    std::shared_ptr<detail::TaskState<T>> state;
};

/// The other end of a Task, for results that don't come from a coroutine. Only the first outcome counts.
/// When the last copy of an unfinished source is dropped, its task is cancelled, so nobody waits for ever.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const {
        return Task<T>(shared->state);
    }

    template <class... Value>
    void SetResult(Value&&... value) const {
        auto& state = *shared->state;
        if (state.status != TaskStatus::Pending) return;
        state.value.emplace(std::forward<Value>(value)...);
        state.status = TaskStatus::Succeeded;
    }

    void SetFault(std::exception_ptr fault) const {
        shared->state->Fail(std::move(fault));
    }

    void Cancel() const {
        shared->state->Cancel();
    }

private:
    struct Shared {
        ~Shared() {
            state->Cancel();
        }

        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    };

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

namespace detail {

void StartTask(std::coroutine_handle<> coroutine, RoutinePromise& promise, const Owner* owner);

template <class T>
struct TaskPromiseBase : RoutinePromise {
    static constexpr auto kKind = Routine::Kind::Task;

    struct StartAtOnce : std::suspend_always {
        void await_suspend(std::coroutine_handle<> coroutine) const {
            StartTask(coroutine, *promise, promise->owner);
        }

        TaskPromiseBase* promise;
    };

    TaskPromiseBase() = default;

    // A coroutine hands its own arguments to its promise; for a member function the first is the object.
    template <std::derived_from<Owner> O, class... Args>
    explicit TaskPromiseBase(O& owner, const Args&...) : owner(&owner) {}

    Task<T> get_return_object() {
        return source.GetTask();
    }

    StartAtOnce initial_suspend() {
        return {{}, this};
    }

    std::suspend_always final_suspend() noexcept {
        return {};
    }

    void unhandled_exception() {
        source.SetFault(std::current_exception());
    }

    TaskSource<T> source;
    const Owner* owner = nullptr;
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    using TaskPromiseBase<T>::TaskPromiseBase;

    void return_value(T value) {
        this->source.SetResult(std::move(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    using TaskPromiseBase::TaskPromiseBase;

    void return_void() {
        source.SetResult();
    }
};

template <class T>
Task<> CallWhenDone(const Owner&, Task<T> task, Callback<void(const Task<T>&)> callback) {
    if (task.IsDone()) co_await NextFrame();
    co_await task.Finished();
    callback(task);
}

} // namespace detail

template <class T>
template <std::derived_from<Owner> O, class Function>
void Task<T>::Then(O& owner, Function function) const {
    detail::CallWhenDone<T>(owner, *this, {owner, std::move(function)});
}

/// A task that has succeeded already.
template <class T>
Task<T> TaskFromResult(T value) {
    TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

/// Succeeds after so many seconds of real time.
Task<> Delay(double seconds);

/// Done when all of the tasks are. It fails as the first of them, in list order, that did not succeed.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    for (const Task<T>& task : tasks) {
        co_await task.Finished();
    }
    for (const Task<T>& task : tasks) {
        if (!task.Succeeded()) task.Result();
    }
}

} // namespace varelon
