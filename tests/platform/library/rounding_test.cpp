/*
 * Runs both rounding functions over one table, where 8.5 gives 8 to the even rule and 9 to the
 * other, 1e30 stops at INT_MAX, and NaN gives 0.
 */
#include "platform/library/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace varelon {
namespace {

TEST(Rounding, TheRulesDifferOnlyAtHalves) {
    const std::tuple<double, int, int> cases[] = {
        {8.5, 8, 9},          {9.5, 10, 10}, {-2.5, -2, -3}, {2.51, 3, 3}, {1e30, INT_MAX, INT_MAX},
        {std::nan(""), 0, 0},
    };
    for (const auto& [value, toEven, awayFromZero] : cases) {
        EXPECT_EQ(RoundHalfToEven(value), toEven) << value;
        EXPECT_EQ(RoundHalfAwayFromZero(value), awayFromZero) << value;
    }
}

} // namespace
} // namespace varelon
