/*
 * Runs one coroutine with those nested in it: a step resumes the innermost frame, whose next wait
 * calls Suspend to note where to go on. While the routine's own code is on the stack, Stop only
 * marks it, and Step destroys the frames once control is back.
 */
#include "platform/engine/async/routine.h"

#include "platform/engine/async/waits.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace varelon {

Routine::Routine(Kind kind, std::coroutine_handle<> root, const Owner* owner)
    : kind(kind), root(root), innermost(root), innermostKind(kind) {
    if (owner) this->owner.emplace(*owner);
}

Routine::~Routine() {
    Stop();
}

void Routine::Step() {
    if (!IsOver()) {
        // The wait may be gone as soon as the frame goes on, and a null `wait` makes the scheduler
        // skip this routine while it runs.
        wait = nullptr;
        stepping = true;
        innermost.resume();
        stepping = false;
    }
    if (IsOver() || root.done()) Stop();
}

bool Routine::StepIfWaitIsOver() {
    // A condition is its own code too: if that stops it, the locals must last until the condition returns.
    stepping = true;
    bool waitIsOver = false;
    try {
        waitIsOver = wait->IsOver();
    } catch (...) {
        Log::Exception(std::current_exception(), "the condition of a wait");
        stopped = true;
    }
    stepping = false;

    if (!waitIsOver && !stopped) return false;
    Step();
    return true;
}

void Routine::Stop() {
    stopped = true;
    wait = nullptr;
    // `root` is cleared first, so a local whose destructor calls Stop again cannot destroy the
    // frame twice.
    if (root && !stepping) std::exchange(root, nullptr).destroy();
}

bool Routine::IsOver() const {
    return stopped || (owner && !*owner) || std::ranges::any_of(hosts, std::logical_not());
}

void Routine::EnterHost(Handle<const Owner> host) {
    hosts.push_back(std::move(host));
}

void Routine::LeaveHost() {
    hosts.pop_back();
}

void Routine::Suspend(std::coroutine_handle<> at, Kind kindThere, Wait& until) {
    innermost = at;
    innermostKind = kindThere;
    wait = &until;
    suspendedInFrame = Clock::Frame();
}

} // namespace varelon
