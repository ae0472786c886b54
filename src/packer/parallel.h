#pragma once

#include <cstddef>
#include <functional>

namespace varelon {

/// Calls `work` for each index below `count`, on as many threads as the machine has cores. It goes on after a
/// failure and throws one `PackError` with every message, in index order, so an author sees all faults at
/// once.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace varelon
