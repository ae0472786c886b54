#include "soak/soak_player.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class Soak : public testing::TestWithParam<std::uint64_t> {};

// A short run of a few seeds, new players and advanced ones; `make soak` plays for as long as it is told.
TEST_P(Soak, ACarelessPlayerMeetsNoCrashErrorOrDeadEnd) {
    const std::optional<SoakFault> fault = PlaySoak({.seed = GetParam(), .steps = 120});
    EXPECT_FALSE(fault) << Describe(*fault);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Values(1, 2, 3, 5));

} // namespace
} // namespace varelon
