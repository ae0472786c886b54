/*
 * Checks the figures of the balance report: quartiles of a list, the summary of a level's games
 * with its JSON form, and the choice of levels from a text. The summary draws on different sets of
 * games for different figures, so its sample games are chosen to give another number if the wrong
 * set is used.
 */
#include "balance/balance_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace varelon {
namespace {

TEST(BalanceReport, QuartilesInterpolateBetweenTheSortedValues) {
    struct Case {
        std::vector<double> values;
        double lower, median, upper;
    };
    // The values are given unsorted on purpose. For 1, 2, 3, 4 the lower quartile lies at 0.25 * 3
    // = 0.75 past the first value, which gives 1.75. With five values the positions are whole, and
    // with one value all three agree.
    const Case cases[] = {
        {{7}, 7, 7, 7},
        {{4, 1, 3, 2}, 1.75, 2.5, 3.25},
        {{10, 0, 20, 40, 30}, 10, 20, 30},
    };
    for (const Case& c : cases) {
        const auto quartiles = QuartilesOf(c.values);
        ASSERT_TRUE(quartiles);
        EXPECT_DOUBLE_EQ(quartiles->lower, c.lower);
        EXPECT_DOUBLE_EQ(quartiles->median, c.median);
        EXPECT_DOUBLE_EQ(quartiles->upper, c.upper);
    }
    // No values give no quartiles, rather than zeros.
    EXPECT_FALSE(QuartilesOf({}));
}

TEST(BalanceReport, ASummaryCountsOnlyGamesPlayedToTheirEndAndTakesMovesAndStarsFromTheWins) {
    const MapLevel level{"Orchard3", 4, "guid"};
    const std::vector<PlayedGame> games = {
        {1, {.won = true, .movesLeft = 6, .score = 900, .stars = 3}},
        {2, {.won = true, .movesLeft = 2, .score = 500, .stars = 1}},
        {3, {.won = false, .movesLeft = 0, .score = 100}},
        {4, {.won = true, .movesLeft = 4, .score = 700, .stars = 3}},
        {5, {.score = 50, .error = "The board is stuck"}},
    };
    const LevelSummary summary = Summarise(level, games);
    // Seed 5 ended in an error and is left out, so 3 wins of 4 games make the rate 0.75.
    EXPECT_EQ(summary.games, 4);
    EXPECT_EQ(summary.wins, 3);
    EXPECT_DOUBLE_EQ(summary.winRate, 0.75);
    ASSERT_TRUE(summary.movesLeft);
    // Taken from the wins 2, 4 and 6. With the lost game's 0 among them it would be 3.
    EXPECT_DOUBLE_EQ(summary.movesLeft->median, 4);
    ASSERT_TRUE(summary.score);
    // Scores count lost games too: of 100, 500, 700, 900 the lower quartile is 100 + 0.75 * 400 =
    // 400.
    EXPECT_DOUBLE_EQ(summary.score->lower, 400);
    // Index 0 stands for one star, and the shares are of the three wins, not of the four games.
    EXPECT_DOUBLE_EQ(summary.stars[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(summary.stars[1], 0);
    EXPECT_DOUBLE_EQ(summary.stars[2], 2.0 / 3);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0], "seed 5: The board is stuck");

    const Json json = ToJson({summary});
    ASSERT_EQ(json.Size(), 1u);
    EXPECT_EQ(json[0]["level"]["name"].AsString(), "Orchard3");
    EXPECT_EQ(json[0]["level"]["number"].AsInt(), 4);
    EXPECT_DOUBLE_EQ(json[0]["win_rate"].AsDouble(), 0.75);
    EXPECT_DOUBLE_EQ(json[0]["stars"]["3"].AsDouble(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(json[0]["score"]["max"].AsDouble(), 900) << "the best of the games played to their end";

    // A level that nobody won has no moves left to speak of.
    const LevelSummary lost = Summarise(level, {{1, {.score = 10}}});
    EXPECT_FALSE(lost.movesLeft);
    EXPECT_TRUE(ToJson({lost})[0]["moves_left"].IsNull());
}

TEST(BalanceReport, LevelsArePickedByNameOrNumberInTheMapsOrder) {
    const std::vector<MapLevel> map = {{"Orchard0", 1, "a"}, {"Orchard1", 2, "b"}, {"Orchard2", 3, "c"}};
    const auto names = [](const std::vector<MapLevel>& levels) {
        std::vector<std::string> picked;
        for (const MapLevel& level : levels)
            picked.push_back(level.name);
        return picked;
    };
    // A selection without any entry picks the whole map.
    EXPECT_EQ(names(PickLevels(map, "")), (std::vector<std::string>{"Orchard0", "Orchard1", "Orchard2"}));
    // Commas and spaces both separate. Number 3 is Orchard2, its repetition adds nothing, and the
    // result follows the map and not the text.
    EXPECT_EQ(names(PickLevels(map, "3, Orchard0 3")), (std::vector<std::string>{"Orchard0", "Orchard2"}));
    EXPECT_THROW(PickLevels(map, "4"), std::invalid_argument);
    EXPECT_THROW(PickLevels(map, "Orchard9"), std::invalid_argument);
    // A number must be the whole entry, so this is not read as level 2.
    EXPECT_THROW(PickLevels(map, "2x"), std::invalid_argument);
}

} // namespace
} // namespace varelon
