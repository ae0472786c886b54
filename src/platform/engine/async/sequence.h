#pragma once

#include "platform/engine/async/waits.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace varelon {

/// A flow that spans frames, written as a coroutine. It does nothing until it is started or awaited.
///
/// Started, it runs its first step inside that call, and is resumed after the Update of a later frame. It
/// ends with its owner or when it is stopped, and its locals are then destroyed. What it throws is logged and
/// ends it. Awaited by another sequence or a task, it runs as part of that one and costs no frame of its own.
///
/// A member function of an Owner, or a free function whose first parameter is one, also ends with that
/// object, whoever runs it; what awaits it then ends too. Take other parameters by value: whatever a
/// reference points to must outlive every wait.
///
/// The locals go before a node, a component or a service is deleted. An owner that is deleted by hand goes
/// first, so if a ScopeExit among them uses it, its destructor must call StopAllSequences.
class [[nodiscard]] Sequence {
public:
    struct promise_type : RoutinePromise {
        static constexpr auto kKind = Routine::Kind::Sequence;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> ended) noexcept;
        };

        promise_type() = default;

        // A coroutine hands its own arguments to its promise; for a member function the first is the object.
        template <std::derived_from<Owner> O, class... Args>
        explicit promise_type(O& object, const Args&...) : host(Handle<const Owner>(object)) {}

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }

        std::suspend_always initial_suspend() {
            return {};
        }

        ReturnToCaller final_suspend() noexcept {
            return {};
        }

        void return_void() {}

        void unhandled_exception();

        void RunIn(Routine& runner);

        std::optional<Handle<const Owner>> host;
        std::coroutine_handle<> caller;
        std::exception_ptr exception;
    };

    Sequence(Sequence&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
    Sequence& operator=(Sequence&&) = delete;

    ~Sequence() {
        if (coroutine) coroutine.destroy();
    }

    bool await_ready() const {
        return false;
    }

    template <std::derived_from<RoutinePromise> Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        return NestIn(*caller.promise().routine, caller);
    }

    void await_resume() const;

private:
    friend class Scheduler;

    explicit Sequence(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}
    std::coroutine_handle<> NestIn(Routine& routine, std::coroutine_handle<> caller);

    std::coroutine_handle<promise_type> coroutine;
};

/// Refers to a started sequence. Dropping the handle does not stop it; `co_await` waits until it is over.
class SequenceHandle {
public:
    /// False once it has ended or was stopped, which may be before the call that started it returns.
    bool IsRunning() const;

    /// Safe at any time. A sequence that stops itself runs on to its next `co_await`.
    void Stop();

    auto operator co_await() const {
        return Until([handle = *this] { return !handle.IsRunning(); });
    }

private:
    friend class Scheduler;

    std::weak_ptr<Routine> routine;
};

/// For an owner that is not a component. A component has its own, which also stops when its node is
/// deactivated.
SequenceHandle StartSequence(const Owner& owner, Sequence sequence);

/// Stops the sequence in `slot` and starts this one in its place. The slot is set before the first step runs.
void RestartSequence(const Owner& owner, SequenceHandle& slot, Sequence sequence);

void StopAllSequences(const Owner& owner);

/// Makes a sequence of a coroutine lambda and keeps its captures alive, which calling the lambda would not.
template <std::invocable Lambda>
Sequence AsSequence(Lambda lambda) {
    co_await lambda();
}

} // namespace varelon
