#include "platform/engine/async/routine.h"

#include "platform/engine/clock.h"

#include <utility>

namespace varelon {

Routine::Routine(Kind kind, std::coroutine_handle<> root, const Owner* owner)
    : kind(kind), root(root), innermost(root) {
    if (owner) this->owner.emplace(*owner);
}

Routine::~Routine() {
    Stop();
}

void Routine::Step() {
    if (!IsOver()) {
        wait = nullptr;
        stepping = true;
        innermost.resume();
        stepping = false;
    }
    if (IsOver() || root.done()) Stop();
}

void Routine::Stop() {
    stopped = true;
    wait = nullptr;
    if (root && !stepping) std::exchange(root, nullptr).destroy();
}

void Routine::Suspend(std::coroutine_handle<> at, Wait& until) {
    innermost = at;
    wait = &until;
    suspendedInFrame = Clock::Frame();
}

} // namespace varelon
