/*
 * Connects sequences to the routine that runs them and to each other. Awaiting one makes it part
 * of the caller's routine: NestIn records the caller and jumps into the new frame, and at its end
 * control jumps straight back, with any exception carried over in the promise. The free functions
 * start and stop sequences through the current Scheduler.
 */
#include "platform/engine/async/sequence.h"

#include "platform/engine/async/scheduler.h"
#include "platform/engine/async/task.h"
#include "platform/library/log.h"

namespace varelon {

std::coroutine_handle<>
Sequence::promise_type::ReturnToCaller::await_suspend(std::coroutine_handle<promise_type> ended) noexcept {
    const promise_type& promise = ended.promise();
    // Resuming nothing hands control back to Routine::Step, which then destroys the frames. A root
    // sequence ends this way, and so does a nested one whose owner or host has died.
    if (!promise.caller || promise.routine->IsOver()) return std::noop_coroutine();

    if (promise.host) promise.routine->LeaveHost();
    return promise.caller;
}

void Sequence::promise_type::RunIn(Routine& runner) {
    routine = &runner;
    if (host) runner.EnterHost(*host);
}

void Sequence::promise_type::unhandled_exception() {
    const auto thrown = std::current_exception();
    // A caller that will not go on never reaches await_resume to rethrow this, so it is logged
    // here, as for a root sequence.
    if (caller && !routine->IsOver()) {
        exception = thrown;
    } else if (!IsCancellation(thrown)) {
        Log::Exception(thrown, "a sequence");
    }
}

std::coroutine_handle<> Sequence::NestIn(Routine& routine, std::coroutine_handle<> caller) {
    coroutine.promise().RunIn(routine);
    coroutine.promise().caller = caller;
    if (routine.IsOver()) return std::noop_coroutine();
    return coroutine;
}

void Sequence::await_resume() const {
    if (const auto& exception = coroutine.promise().exception) std::rethrow_exception(exception);
}

bool SequenceHandle::IsRunning() const {
    const auto running = routine.lock();
    return running && !running->IsOver();
}

void SequenceHandle::Stop() {
    if (const auto running = routine.lock()) running->Stop();
}

SequenceHandle StartSequence(const Owner& owner, Sequence sequence) {
    SequenceHandle handle;
    RestartSequence(owner, handle, std::move(sequence));
    return handle;
}

void RestartSequence(const Owner& owner, SequenceHandle& slot, Sequence sequence) {
    slot.Stop();
    Scheduler::Current().StartSequence(owner, slot, std::move(sequence));
}

void StopAllSequences(const Owner& owner) {
    Scheduler::Current().StopSequences(owner);
}

} // namespace varelon
