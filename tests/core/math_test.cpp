/*
 * Pins how the integer vector and the number and colour helpers behave at their limits, where
 * plain C++ arithmetic would overflow or divide by zero.
 */
#include "core/math/color_util.h"
#include "core/math/int2.h"
#include "core/math/math_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace varelon {
namespace {

TEST(Cells, ArithmeticTruncatesWrapsAndSurvivesAZeroDivisor) {
    EXPECT_EQ(Int2(7, -7) / Int2(2, 2), Int2(3, -3));
    // Dividing by zero gives 0, and INT_MIN / -1 wraps to itself.
    EXPECT_EQ(Int2(5, INT_MIN) / Int2(0, -1), Int2(0, INT_MIN));
    EXPECT_EQ(Int2(INT_MAX, 1) + Int2(1, 1), Int2(INT_MIN, 2));
    EXPECT_EQ(Int2(Vec3(-0.9f, 2.9f, 5)), Int2(0, 2));
    EXPECT_EQ(Vec3(Int2(1, 2)), Vec3(1, 2, 0));
    EXPECT_EQ(Vec2(Int2(1, 2)), Vec2(1, 2));
}

TEST(Cells, TheyAreMeasuredAndHashed) {
    EXPECT_EQ(Int2().DistanceTo({-2, 3}), 5);
    EXPECT_EQ(Int2(3, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(Int2(0, 1).Angle(), kPi / 2);
    EXPECT_EQ(Int2(1, 2).GetHashCode(), 65538);
    EXPECT_EQ(Int2(-1, -1).GetHashCode(), -1);
    // The x part is shifted up 16 bits, so 65537 loses its top bit and leaves 65536.
    EXPECT_EQ(Int2(65537, 0).GetHashCode(), 65536);
}

TEST(Numbers, TheEdgesOfRangesAndBits) {
    // A value outside the range jumps to the opposite end; the excess is not carried over, which
    // would give 5.
    EXPECT_EQ(MathUtil::Repeat(25, 0, 10), 0);
    EXPECT_EQ(MathUtil::Repeat(-1, 0, 10), 10);
    EXPECT_EQ(MathUtil::Clamp(5, 10, 0), 10);
    EXPECT_TRUE(MathUtil::IsPowerOfTwo(INT_MIN));
    EXPECT_FALSE(MathUtil::IsPowerOfTwo(0));
    EXPECT_EQ(ColorUtil::PackColorInt(0xFF, 0xFF, 0xFF, 0xFE), -2);
    EXPECT_EQ(ColorUtil::UnpackInt(0x01020304), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

} // namespace
} // namespace varelon
