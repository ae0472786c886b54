/*
 * Turns raw level and leaderboard data into what the victory screen shows, without keeping state.
 * Star thresholds feed the count of earned stars; leaderboard entries become display rows, which
 * are then split around the player's rank. That split relies on the rank the row builder gives the
 * player, including 0 for a player not on the board.
 */
#include "ui/victory/victory_results.h"

#include "board/level/puzzle_board.h"

#include <algorithm>

namespace varelon {

std::array<std::int64_t, 3>
StarThresholds(const PuzzleBoard& level, const std::optional<std::vector<std::uint32_t>>& serverThresholds) {
    // Any other count, an empty list included, falls back to the level's own scores, so the three
    // reads below stay within the vector.
    if (serverThresholds && serverThresholds->size() == 3) {
        return {(*serverThresholds)[0], (*serverThresholds)[1], (*serverThresholds)[2]};
    }
    const ScoreThreshold& stars = level.Object().puzzleGoal.scoreThreshold;
    return {stars.star1, stars.star2, stars.star3};
}

int StarsEarned(std::int64_t score, std::span<const std::int64_t> thresholds, int starCount) {
    int earned = 0;
    // Stops at the shorter of the two counts. Thresholds of 1000, 2000 and 3000 with a score of
    // 2000 give two stars.
    for (int i = 0; i < starCount && i < static_cast<int>(thresholds.size()); ++i) {
        if (score >= thresholds[static_cast<std::size_t>(i)]) ++earned;
    }
    return earned;
}

LeaderboardRows GetLeaderboardData(const LevelLeaderboard& board, const LeaderboardPlayer& player,
                                   std::int64_t resultScore,
                                   const std::function<bool(const std::string&)>& isFriend) {
    const auto own = std::ranges::find(board.leaderboard, player.pid, &LeaderboardEntry::player);
    const std::uint32_t ownRank = own == board.leaderboard.end() ? 0 : own->rank;
    const std::int64_t ownScore = own == board.leaderboard.end() ? 0 : own->score;

    LeaderboardRows rows;
    for (const LeaderboardEntry& entry : board.leaderboard) {
        if (entry.player == player.pid) continue;
        // The difference is taken from the player's score on the board, not from the result just
        // played: 5000 against 4200 gives 800, and a negative value means the other player leads.
        rows.others.push_back({.LeaderboardID = board.id,
                               .PlayerID = entry.player,
                               .PlayerName = entry.name,
                               .PlayerIcon = entry.photo,
                               .PlayerRank = entry.rank,
                               .PlayerScore = entry.score,
                               .ScoreDifference = ownScore - entry.score,
                               .IsFriend = isFriend && isFriend(entry.player)});
    }
    rows.player = {.LeaderboardID = board.id,
                   .PlayerID = player.userID,
                   .PlayerName = player.profileName.empty() ? player.recordName : player.profileName,
                   .PlayerIcon = player.profilePhoto.empty() ? player.recordPhoto : player.profilePhoto,
                   .PlayerRank = ownRank,
                   .PlayerScore = resultScore};
    return rows;
}

RowsAroundPlayer SplitAroundPlayer(std::span<const LeaderboardData> others, std::uint32_t playerRank) {
    RowsAroundPlayer rows;
    for (const LeaderboardData& row : others) {
        // An unlisted player has rank 0, so nobody is above and every row with a rank of 1 or more
        // goes below.
        if (row.PlayerRank < playerRank) rows.above.push_back(row);
        if (row.PlayerRank > playerRank) rows.below.push_back(row);
    }
    std::ranges::stable_sort(rows.above, {}, &LeaderboardData::PlayerRank);
    std::ranges::stable_sort(rows.below, {}, &LeaderboardData::PlayerRank);
    return rows;
}

bool ShowsTauntButton(const LeaderboardData& row) {
    return row.IsFriend && row.IsLowScore();
}

} // namespace varelon
