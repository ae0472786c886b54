#pragma once

#include <cstdint>

namespace varelon {

/// How often this program has called `new` so far, on any thread.
std::int64_t AllocationCount();

} // namespace varelon
