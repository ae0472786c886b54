#pragma once

#include "platform/engine/async/sequence.h"

#include <memory>
#include <vector>

namespace varelon {

/// Holds every running sequence and task, and resumes them in the order they were started. Internal to the
/// engine.
class Scheduler {
public:
    static Scheduler& Current();

    void StartSequence(const Owner& owner, SequenceHandle& handle, Sequence sequence);
    void StartTask(std::coroutine_handle<> coroutine, RoutinePromise& promise, const Owner* owner);
    void StopSequences(const Owner& owner);

    void ResumeTasks();
    void ResumeSequences();
    void ResumeEndOfFrameWaits();

    /// Destroys the routines whose owners have died, and forgets those that are over.
    void Sweep();
    void StopEverything();

private:
    void Start(const std::shared_ptr<Routine>& routine);

    /// Answers whether any routine was resumed.
    template <class Filter>
    bool Resume(Filter isDue);

    std::vector<std::shared_ptr<Routine>> routines;
};

} // namespace varelon
