#include "platform/engine/async/waits.h"

#include "platform/engine/clock.h"

namespace varelon {
namespace {

// Thirty frames of 1/60 s must count as half a second, whichever way their sum was rounded.
constexpr double kRoundingSlack = 1e-6;

} // namespace

bool Wait::Suspends(Routine& routine, std::coroutine_handle<> waiting, Routine::Kind kind) {
    if (routine.IsOver()) return true;

    const bool mayEndAtOnce = timing == Timing::Condition || timing == Timing::TaskResult;
    if (mayEndAtOnce && IsOver()) return routine.IsOver();

    routine.Suspend(waiting, kind, *this);
    return true;
}

Seconds::Seconds(double seconds) : Wait(Timing::Pause), end(Clock::GameTime() + seconds - kRoundingSlack) {}

bool Seconds::IsOver() {
    return Clock::GameTime() >= end;
}

RealSeconds::RealSeconds(double seconds)
    : Wait(Timing::Pause), end(Clock::RealTime() + seconds - kRoundingSlack) {}

bool RealSeconds::IsOver() {
    return Clock::RealTime() >= end;
}

} // namespace varelon
