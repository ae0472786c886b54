#pragma once

#include "backend/records/level_records.h"
#include "content/rewards/leaderboard_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varelon {

class PuzzleBoard;

/// The scores of the three stars: the server's when it has exactly three for the level, else the level's own.
std::array<std::int64_t, 3> StarThresholds(const PuzzleBoard& level,
                                           const std::optional<std::vector<std::uint32_t>>& serverThresholds);

/// The stars that a score fills, of `starCount` shown: a score equal to a threshold earns its star.
int StarsEarned(std::int64_t score, std::span<const std::int64_t> thresholds, int starCount);

/// Who the player is, for their own row.
struct LeaderboardPlayer {
    /// The signed-in player, as the leaderboard's rows name them.
    std::string pid;
    /// The player record's id, shown on their row.
    std::string userID;
    std::string profileName;
    std::string profilePhoto;
    /// Stand-ins for an empty profile.
    std::string recordName;
    std::string recordPhoto;
};

/// The rows of a level's leaderboard, seen from the player.
struct LeaderboardRows {
    /// Everyone else, in the server's order, with the player's lead over them.
    std::vector<LeaderboardData> others;
    LeaderboardData player;
};

/// A player missing from the board counts with rank and score 0.
LeaderboardRows GetLeaderboardData(const LevelLeaderboard& board, const LeaderboardPlayer& player,
                                   std::int64_t resultScore,
                                   const std::function<bool(const std::string&)>& isFriend);

/// The rows ranked above and below the player, each by rank. A row of the player's own rank is in neither.
struct RowsAroundPlayer {
    std::vector<LeaderboardData> above;
    std::vector<LeaderboardData> below;
};
RowsAroundPlayer SplitAroundPlayer(std::span<const LeaderboardData> others, std::uint32_t playerRank);

/// A friend that the player has beaten can be taunted.
bool ShowsTauntButton(const LeaderboardData& row);

} // namespace varelon
