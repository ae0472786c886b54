#pragma once

#include <chrono>
#include <cstdint>

namespace varelon {

/// A span of time in ticks of 100 nanoseconds, the unit in which times are saved.
using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// The calendar behind DateTime. It has no `now()`: the time comes from the engine's Clock.
struct UtcCalendar {
    using duration = Duration;
};

/// A moment in UTC, counted from the start of year 1, which is also its default value.
using DateTime = std::chrono::time_point<UtcCalendar, Duration>;

constexpr DateTime kUnixEpoch{std::chrono::days{719'162}};

constexpr Duration FromSeconds(double seconds) {
    return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}

constexpr double ToSeconds(Duration span) {
    return std::chrono::duration<double>(span).count();
}

} // namespace varelon
