#include "platform/library/color.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "scenes/kit/kit.h"
#include "soak/soak_player.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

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
