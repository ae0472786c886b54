#pragma once

#include "platform/library/handle.h"

#include <coroutine>
#include <cstdint>
#include <optional>
#include <vector>

namespace varelon {

class Wait;

/// One running sequence or task, with the sequences nested in it. Internal to the engine.
class Routine {
public:
    enum class Kind { Sequence, Task };

    /// Takes over the coroutine. Without an owner it runs until it ends or the engine does.
    Routine(Kind kind, std::coroutine_handle<> root, const Owner* owner);
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Runs it up to its next wait.
    void Step();

    /// Tests its wait, and steps if that is over. Answers whether it was.
    bool StepIfWaitIsOver();

    /// Destroys its locals; or, when called from inside it, has that done at its next `co_await`.
    void Stop();

    /// Ended, stopped, or left by its owner or a host: none of its code after a `co_await` will run.
    bool IsOver() const;

    /// Brackets the time that it spends in a member function of `host`, which it must not outlive.
    void EnterHost(Handle<const Owner> host);
    void LeaveHost();

    /// Notes where it stands, what kind of coroutine that is, and what it waits for.
    void Suspend(std::coroutine_handle<> at, Kind kindThere, Wait& until);

private:
    friend class Scheduler;

    Kind kind;
    std::coroutine_handle<> root;
    std::coroutine_handle<> innermost;
    std::optional<Handle<const Owner>> owner;
    std::vector<Handle<const Owner>> hosts;
    Wait* wait = nullptr;
    /// Decides where in the frame it resumes: a sequence keeps its timing inside a task.
    Kind innermostKind;
    std::uint64_t suspendedInFrame = 0;
    bool stepping = false;
    bool stopped = false;
};

/// What the promises of sequences and tasks share, so that either can wait for the same things.
struct RoutinePromise {
    Routine* routine = nullptr;
};

} // namespace varelon
