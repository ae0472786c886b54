/*
 * Checks the generator against known SplitMix64 outputs, the bounds of its draws, and the
 * repeatability of the shared generator and the seed stream.
 */
#include "platform/library/random.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace varelon {
namespace {

TEST(Random, GivesThePublishedSplitMixDraws) {
    Random random(1234567);

    EXPECT_EQ(random.NextBits(), 6457827717110365317u);
    EXPECT_EQ(random.NextBits(), 3203168211198807973u);
}

TEST(Random, DrawsFillTheirRangeAndStayInIt) {
    Random random(3);
    std::set<int> drawn;
    double sum = 0;
    for (int i = 0; i < 1000; ++i) {
        drawn.insert(random.Range(-2, 2));
        sum += random.NextDouble();
        // The bounds may come in reverse: 2 give or take 1 is the span from 1 to 3.
        EXPECT_NEAR(random.Range(3.0f, 1.0f), 2, 1);
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_LE(glm::length(random.InsideUnitCircle()), 1);
    }

    EXPECT_THAT(drawn, testing::ElementsAre(-2, -1, 0, 1));
    // The standard deviation of such a sum is about 9, so 30 leaves ample room.
    EXPECT_NEAR(sum, 500, 30);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Next(0), 0);
}

TEST(Random, TheRunsSeedRepeatsBothStreamsInWhateverOrderTheyAreUsed) {
    SeedRandom(42);
    const auto draw = SharedRandom().NextBits();
    const auto seed = NextSeed();

    SeedRandom(42);
    // The order is swapped here and one more seed is taken, so neither stream may advance the
    // other.
    EXPECT_EQ(NextSeed(), seed);
    EXPECT_NE(NextSeed(), seed);
    EXPECT_EQ(SharedRandom().NextBits(), draw);

    SeedRandom(43);
    EXPECT_NE(SharedRandom().NextBits(), draw);
}

} // namespace
} // namespace varelon
