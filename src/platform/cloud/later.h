#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/async/waits.h"

#include <exception>

namespace varelon {

// The kit never completes a task inside the call that asked for it, also when it knows the answer at once.

template <class T>
Task<T> ResultLater(T value) {
    co_await NextFrame();
    co_return value;
}

inline Task<> DoneLater() {
    co_await NextFrame();
}

template <class T>
Task<T> FailLater(std::exception_ptr fault) {
    co_await NextFrame();
    std::rethrow_exception(fault);
}

} // namespace varelon
