/*
 * Checks the rules behind the victory panel as plain function calls, with no nodes or messages. A
 * score and three thresholds give the stars; a leaderboard, the player and a friend test give
 * rows, which are then split by rank into those above and below the player.
 */
#include "board/level/puzzle_board.h"
#include "ui/victory/victory_results.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// Thresholds are inclusive: 99 earns nothing and 100 earns the first star. The last argument caps
// the result, so 1000 passes all three thresholds but gives 2 when two stars are shown.
TEST(VictoryResults, AScoreEqualToAThresholdEarnsItsStar) {
    const std::array<std::int64_t, 3> thresholds{100, 200, 300};
    const struct {
        std::int64_t score;
        int stars;
    } cases[] = {{99, 0}, {100, 1}, {250, 2}, {300, 3}, {1000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(StarsEarned(c.score, thresholds, 3), c.stars) << c.score;
    EXPECT_EQ(StarsEarned(1000, thresholds, 2), 2) << "no more stars than are shown";
}

// A list of the wrong length is ignored as a whole: {1, 2} gives the level's own 10, 20, 30 and
// not a mix of the two.
TEST(VictoryResults, TheServerThresholdsHoldOnlyWhenThereAreThree) {
    PuzzleBoard level;
    level.data.puzzleGoal.scoreThreshold = {10, 20, 30};
    EXPECT_EQ(StarThresholds(level, std::nullopt), (std::array<std::int64_t, 3>{10, 20, 30}));
    EXPECT_EQ(StarThresholds(level, std::vector<std::uint32_t>{1, 2}),
              (std::array<std::int64_t, 3>{10, 20, 30}));
    EXPECT_EQ(StarThresholds(level, std::vector<std::uint32_t>{5, 6, 7}),
              (std::array<std::int64_t, 3>{5, 6, 7}));
}

TEST(VictoryResults, TheLeaderboardSplitsAroundThePlayerAndOffersTauntsOnlyToBeatenFriends) {
    const LevelLeaderboard board{
        .id = "level-2",
        .leaderboard = {{.player = "p-bo", .name = "Bo", .score = 900, .rank = 1},
                        {.player = "p-me", .name = "Me", .score = 500, .rank = 3},
                        {.player = "p-cy", .name = "Cy", .score = 300, .rank = 5},
                        {.player = "p-di", .name = "Di", .score = 500, .rank = 3},
                        {.player = "p-ed", .name = "Ed", .score = 100, .rank = 4}},
    };
    const LeaderboardPlayer me{
        .pid = "p-me", .userID = "u-me", .recordName = "Meg", .recordPhoto = "meg.png"};
    const auto friends = [](const std::string& id) { return id != "p-ed"; };
    const LeaderboardRows rows = GetLeaderboardData(board, me, 520, friends);

    // The player's row draws on both sources. The board entry is found by pid and gives rank 3,
    // while the record name replaces "Me", the score is the 520 passed in, and the ID is the
    // userID.
    EXPECT_EQ(rows.player.PlayerName, "Meg");
    EXPECT_EQ(rows.player.PlayerIcon, "meg.png");
    EXPECT_EQ(rows.player.PlayerRank, 3u);
    EXPECT_EQ(rows.player.PlayerScore, 520);
    EXPECT_EQ(rows.player.PlayerID, "u-me");
    ASSERT_EQ(rows.others.size(), 4u);

    const RowsAroundPlayer split = SplitAroundPlayer(rows.others, rows.player.PlayerRank);
    ASSERT_EQ(split.above.size(), 1u);
    EXPECT_EQ(split.above[0].PlayerName, "Bo");
    // Ranks 4 and 5 come out in rank order, although the board lists Cy before Ed.
    ASSERT_EQ(split.below.size(), 2u) << "Di shares the player's rank and is in neither list";
    EXPECT_EQ(split.below[0].PlayerName, "Ed");
    EXPECT_EQ(split.below[1].PlayerName, "Cy");

    EXPECT_FALSE(ShowsTauntButton(split.above[0])) << "a higher score";
    EXPECT_FALSE(ShowsTauntButton(split.below[0])) << "not a friend";
    EXPECT_TRUE(ShowsTauntButton(split.below[1]));
    EXPECT_FALSE(ShowsTauntButton(rows.others[2])) << "an equal score";
}

TEST(VictoryResults, APlayerMissingFromTheBoardIsRankedBelowNoOne) {
    const LevelLeaderboard board{.id = "l", .leaderboard = {{.player = "p-bo", .score = 10, .rank = 1}}};
    const LeaderboardRows rows = GetLeaderboardData(board, {.pid = "p-me", .profileName = "Me"}, 40,
                                                    [](const std::string&) { return true; });
    // Rank 0 stands for a player with no entry. No rank is lower, so every other row falls below.
    // Even a friend beaten by 40 to 10 then gets no taunt button.
    EXPECT_EQ(rows.player.PlayerRank, 0u);
    const RowsAroundPlayer split = SplitAroundPlayer(rows.others, 0);
    EXPECT_TRUE(split.above.empty());
    ASSERT_EQ(split.below.size(), 1u);
    EXPECT_FALSE(ShowsTauntButton(split.below[0]));
}

} // namespace
} // namespace varelon
