#pragma once

#include "platform/library/date_time.h"

#include <cstdint>

namespace varelon {

/// The last tick of the year 9999. A count from a file or a server is held between year 1 and this, so that
/// sums and differences of times cannot overflow.
constexpr DateTime kLatestDateTime{std::chrono::days{3'652'059} - Duration{1}};

/// Ticks of 100 nanoseconds since the start of year 1.
std::int64_t ToTicks(DateTime time);
DateTime FromTicks(std::int64_t ticks);

/// Whole milliseconds since the start of 1970, cut towards zero.
std::int64_t ToUnixMilliseconds(DateTime time);
DateTime FromUnixMilliseconds(std::int64_t milliseconds);

/// A moment as the calendar and the clock show it in UTC.
struct CalendarTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

CalendarTime ToCalendar(DateTime time);
DateTime FromCalendar(const CalendarTime& parts);

} // namespace varelon
