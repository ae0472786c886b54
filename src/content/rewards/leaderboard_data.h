/*
 * Holds a player's place and score as plain values.
 */
#pragma once

#include <cstdint>
#include <string>

namespace varelon {

/// One row of a level's leaderboard.
struct LeaderboardData {
    // A difference of 0, which is also the initial value, does not count as low.
    bool IsLowScore() const {
        return ScoreDifference > 0;
    }

    std::string LeaderboardID;
    std::string PlayerID;
    std::string PlayerName;
    std::string PlayerIcon;
    std::uint32_t PlayerRank = 0;
    std::int64_t PlayerScore = 0;
    std::int64_t ScoreDifference = 0;
    bool IsFriend = false;
};

} // namespace varelon
