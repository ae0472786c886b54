#include "balance/level_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varelon {
namespace {

/// Every level of the map, played once to its end by the bot on the real board.
class MapLevelTest : public testing::TestWithParam<MapLevel> {};

TEST_P(MapLevelTest, TheBotPlaysItToItsEnd) {
    const MapLevel& level = GetParam();
    LevelRunner runner;
    const GameOutcome outcome = runner.Play(level, 1);
    EXPECT_EQ(outcome.error, "") << level.name;
    EXPECT_GT(outcome.movesMade, 0) << level.name;
    if (outcome.won) {
        EXPECT_GE(outcome.stars, 1);
        EXPECT_LE(outcome.stars, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Orchard, MapLevelTest, testing::ValuesIn(MapLevels()),
                         [](const testing::TestParamInfo<MapLevel>& info) {
                             return std::to_string(info.param.number) + "_" + info.param.name;
                         });

} // namespace
} // namespace varelon
