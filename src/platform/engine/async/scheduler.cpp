/*
 * Keeps the running routines in one list in starting order, and walks it with a different filter
 * for tasks, sequences and end-of-frame waits. Starting one appends it and runs its first step at
 * once, inside the caller. StopSequences leaves the entries in place; Sweep drops those whose
 * frame is gone, which would shift the indices of a walk in progress.
 */
#include "platform/engine/async/scheduler.h"

#include "platform/engine/clock.h"
#include "platform/library/run_state.h"

namespace varelon {

Scheduler& Scheduler::Current() {
    return RunState<Scheduler>();
}

void Scheduler::StartSequence(const Owner& owner, SequenceHandle& handle, Sequence sequence) {
    const auto coroutine = std::exchange(sequence.coroutine, nullptr);
    const auto routine = std::make_shared<Routine>(Routine::Kind::Sequence, coroutine, &owner);
    // The handle is set before the first step, so code in that step can already stop the sequence
    // through it.
    handle.routine = routine;
    coroutine.promise().RunIn(*routine);
    Start(routine);
}

void Scheduler::StartTask(std::coroutine_handle<> coroutine, RoutinePromise& promise, const Owner* owner) {
    const auto routine = std::make_shared<Routine>(Routine::Kind::Task, coroutine, owner);
    promise.routine = routine.get();
    Start(routine);
}

void Scheduler::Start(const std::shared_ptr<Routine>& routine) {
    routines.push_back(routine);
    routine->Step();
}

// Every walk is by index, since whatever a routine does may start more. Only Sweep removes any.
void Scheduler::StopSequences(const Owner& owner) {
    // The fixed count leaves out routines started during the walk; Start has already given them
    // their first step.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        Routine& routine = *routines[i];
        if (routine.kind == Routine::Kind::Sequence && routine.owner->Get() == &owner) routine.Stop();
    }
}

template <class Filter>
bool Scheduler::Resume(Filter isDue) {
    bool resumedAny = false;
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        Routine& routine = *routines[i];
        if (!routine.wait || routine.IsOver() || !isDue(routine, routine.wait->GetTiming())) continue;
        if (routine.StepIfWaitIsOver()) resumedAny = true;
    }
    return resumedAny;
}

void Scheduler::ResumeTasks() {
    const auto frame = Clock::Frame();
    const auto hasWaitedAFrame = [frame](const Routine& routine, Wait::Timing timing) {
        return routine.innermostKind == Routine::Kind::Task && timing != Wait::Timing::EndOfFrame &&
               routine.suspendedInFrame < frame;
    };
    const auto awaitsTask = [](const Routine& routine, Wait::Timing timing) {
        return routine.innermostKind == Routine::Kind::Task && timing == Wait::Timing::TaskResult;
    };

    Resume(hasWaitedAFrame);
    // Say tasks A, B and C were started in that order, A awaits B and B awaits C. Once C is done,
    // the first pass finds A's wait still open and resumes B, the second resumes A, and the third
    // resumes nothing and ends the loop.
    while (Resume(awaitsTask)) {
    }
}

void Scheduler::ResumeSequences() {
    Resume([frame = Clock::Frame()](const Routine& routine, Wait::Timing timing) {
        return routine.innermostKind == Routine::Kind::Sequence && timing != Wait::Timing::EndOfFrame &&
               routine.suspendedInFrame < frame;
    });
}

void Scheduler::ResumeEndOfFrameWaits() {
    Resume([](const Routine&, Wait::Timing timing) { return timing == Wait::Timing::EndOfFrame; });
}

void Scheduler::Sweep() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->IsOver()) routines[i]->Stop();
    }
    // A routine stopped inside its own step still has its root, so it stays listed until a later
    // sweep.
    std::erase_if(routines, [](const auto& routine) { return !routine->root; });
}

void Scheduler::StopEverything() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        routines[i]->Stop();
    }
    routines.clear();
}

} // namespace varelon
