#include "platform/library/color.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "scenes/kit/kit.h"
#include "soak/soak_player.h"
#include "support/game/game_driver.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace varelon {
namespace {

using testing::HasSubstr;

class Soak : public testing::TestWithParam<std::uint64_t> {};

// A short run of a few seeds, new players and advanced ones; `make soak` plays for as long as it is told.
TEST_P(Soak, ACarelessPlayerMeetsNoCrashErrorOrDeadEnd) {
    const std::optional<SoakFault> fault = PlaySoak({.seed = GetParam(), .steps = 200});
    EXPECT_FALSE(fault) << Describe(*fault);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Values(1, 2, 3, 4, 5, 8));

// Everything of chance comes from the seed and every clock from the game's, the backend's included, so a
// fault that a seed finds is there again when it is replayed.
TEST(SoakReplays, ASeedTakesTheSameStepsEachTime) {
    const auto stepsOf = [](std::uint64_t seed) {
        std::vector<std::string> steps;
        const auto note = [&steps](int step, const std::string& action) {
            steps.push_back(fmt::format("{} {}", step, action));
        };
        EXPECT_FALSE(PlaySoak({.seed = seed, .steps = 120, .onEachStep = note}));
        return steps;
    };
    ASSERT_EQ(StartOf(2), SoakStart::Advanced);
    const std::vector<std::string> first = stepsOf(2);
    EXPECT_EQ(stepsOf(2), first);
}

TEST(SoakFaults, ACoverThatTakesEveryTapIsADeadEndAndAnErrorIsNamedWithItsStep) {
    const auto cover = [](GameDriver& game, int) {
        if (!game.IsShown("Stage/Cover")) game.Show("Cover", [](Kit& kit) { kit.Root().Add<Image>(kClear); });
    };
    const std::optional<SoakFault> stuck = PlaySoak({.seed = 1, .steps = 400, .beforeEachStep = cover});
    ASSERT_TRUE(stuck);
    EXPECT_THAT(stuck->what, HasSubstr("a dead end")) << Describe(*stuck);
    EXPECT_THAT(Describe(*stuck), HasSubstr("make soak SEED=1 STEPS="));

    const auto complain = [](GameDriver&, int step) {
        if (step == 7) Log::Error("The orchard is out of pears.");
    };
    const std::optional<SoakFault> error = PlaySoak({.seed = 1, .steps = 20, .beforeEachStep = complain});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, 7);
    EXPECT_THAT(error->what, HasSubstr("The orchard is out of pears."));
}

} // namespace
} // namespace varelon
