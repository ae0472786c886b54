#pragma once

#include "platform/library/ordered_map.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace varelon {

/// Named stopwatches for measuring during development. They read the machine's clock, since the engine's
/// stands still within a frame.
class TimeProfiler {
public:
    /// Throws when one is already running under that name.
    void StartProfiling(const std::string& name);

    /// The whole milliseconds since its start, which are also kept for the report; 0 when it is not running.
    std::int64_t StopProfiling(const std::string& name);

    void LogProfileTimes() const;

private:
    OrderedMap<std::string, std::chrono::steady_clock::time_point> runningProfiles;
    OrderedMap<std::string, std::int64_t> times;
};

} // namespace varelon
