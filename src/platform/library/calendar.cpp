/*
 * Converts times to and from ticks, Unix milliseconds and calendar fields. The functions that take
 * a raw count clamp it between DateTime() and kLatestDateTime.
 */
#include "platform/library/calendar.h"

#include <algorithm>

namespace varelon {

namespace chrono = std::chrono;

std::int64_t ToTicks(DateTime time) {
    return time.time_since_epoch().count();
}

DateTime FromTicks(std::int64_t ticks) {
    return std::clamp(DateTime(Duration(ticks)), DateTime(), kLatestDateTime);
}

std::int64_t ToUnixMilliseconds(DateTime time) {
    return chrono::duration_cast<chrono::milliseconds>(time - kUnixEpoch).count();
}

DateTime FromUnixMilliseconds(std::int64_t milliseconds) {
    // The limits apply in milliseconds, before the conversion: each one is 10,000 ticks, so a huge
    // count would overflow if clamped afterwards.
    const std::int64_t earliest = ToUnixMilliseconds(DateTime());
    const std::int64_t latest = ToUnixMilliseconds(kLatestDateTime);
    return kUnixEpoch + chrono::milliseconds(std::clamp(milliseconds, earliest, latest));
}

CalendarTime ToCalendar(DateTime time) {
    // Rounds down, not towards zero: one second before 1970 belongs to day -1 and shows 23:59:59.
    const auto days = chrono::floor<chrono::days>(time - kUnixEpoch);
    const chrono::year_month_day date{chrono::sys_days(days)};
    const chrono::hh_mm_ss clock(time - kUnixEpoch - days);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(clock.hours().count()),
            .minute = static_cast<int>(clock.minutes().count()),
            .second = static_cast<int>(clock.seconds().count())};
}

// Parts that run over carry on: 30 February 2023 becomes 2 March, and hour 24 is midnight of the
// next day.
DateTime FromCalendar(const CalendarTime& parts) {
    const chrono::sys_days date = chrono::year(parts.year) / parts.month / parts.day;
    return kUnixEpoch + date.time_since_epoch() + chrono::hours(parts.hour) + chrono::minutes(parts.minute) +
           chrono::seconds(parts.second);
}

} // namespace varelon
