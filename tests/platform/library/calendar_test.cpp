/*
 * Checks the conversions between ticks, Unix milliseconds and calendar parts, and their limits.
 */
#include "platform/library/calendar.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(Calendar, ConvertsBetweenTicksUnixTimeAndParts) {
    const CalendarTime leapDay{2024, 2, 29, 23, 59, 58};

    EXPECT_EQ(ToUnixMilliseconds(FromCalendar(leapDay)), 1'709'251'198'000);
    EXPECT_EQ(ToCalendar(FromUnixMilliseconds(1'709'251'198'999)), leapDay);
    // Rounds down, not towards zero: one millisecond before the epoch lies in the last second of
    // 1969.
    EXPECT_EQ(ToCalendar(FromUnixMilliseconds(-1)), (CalendarTime{1969, 12, 31, 23, 59, 59}));
    EXPECT_EQ(ToUnixMilliseconds(kUnixEpoch - Duration(15'000)), -1);
    // Ticks count from year 1: 719,162 days of 86,400 seconds, at 10,000,000 ticks each.
    EXPECT_EQ(ToTicks(kUnixEpoch), 621'355'968'000'000'000);
}

TEST(Calendar, AWildCountStaysWithinTheCalendar) {
    // Turned into ticks, this many milliseconds would overflow 64 bits, so the range must be
    // checked before multiplying.
    EXPECT_EQ(ToCalendar(FromUnixMilliseconds(INT64_MAX)), (CalendarTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(ToCalendar(FromUnixMilliseconds(INT64_MIN)), CalendarTime());
    EXPECT_EQ(FromTicks(INT64_MAX), kLatestDateTime);
    EXPECT_EQ(FromTicks(-1), DateTime());
}

} // namespace
} // namespace varelon
