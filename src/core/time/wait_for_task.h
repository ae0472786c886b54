#pragma once

#include "platform/engine/async/task.h"

namespace varelon {

/// `co_await WaitForTask(task)` waits until it is done, however it ends. With no task it does not suspend.
template <class T>
[[nodiscard]] auto WaitForTask(const Task<T>& task) {
    return task.Finished();
}

} // namespace varelon
