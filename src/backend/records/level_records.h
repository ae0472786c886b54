#pragma once

#include "backend/records/inventory_records.h"
#include "content/rewards/reward_result.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The map of levels and the replies of the level functions.
namespace varelon {

/// The best result of one level. The map node "map/" holds one under each level id.
struct LevelStatus {
    std::string ToString() const;

    std::uint64_t score = 0;
    std::uint16_t stars = 0;

    friend bool operator==(const LevelStatus&, const LevelStatus&) = default;
};
BOOST_DESCRIBE_STRUCT(LevelStatus, (), (score, stars))

/// Kept by the server; the client does not read it.
struct EventProgress {
    std::string eventID;
    std::optional<OrderedMap<std::string, LevelStatus>> eventStatus;

    friend bool operator==(const EventProgress&, const EventProgress&) = default;
};
BOOST_DESCRIBE_STRUCT(EventProgress, (), (eventID, eventStatus))

/// The player's map. The database announces it level by level, never whole, so the map handler builds
/// `levels` from those reports.
struct MapProgress {
    std::optional<OrderedMap<std::string, LevelStatus>> levels;
    std::optional<OrderedMap<std::string, EventProgress>> events;
    std::uint16_t stars = 0;

    friend bool operator==(const MapProgress&, const MapProgress&) = default;
};
BOOST_DESCRIBE_STRUCT(MapProgress, (), (levels, events, stars))

/// Reply of "Levels-GetTotalLevelsCompleted".
struct MapScoreData {
    std::int32_t completed = 0;
};
BOOST_DESCRIBE_STRUCT(MapScoreData, (), (completed))

struct LevelScore {
    std::string id;
    std::int64_t score = 0;
    std::uint8_t stars = 0;
};
BOOST_DESCRIBE_STRUCT(LevelScore, (), (id, score, stars))

/// Reply of "Levels-GetScoreForLevel".
struct LevelScoreData {
    LevelScore scoreResult;
};
BOOST_DESCRIBE_STRUCT(LevelScoreData, (), (scoreResult))

/// The arguments of "Levels-ReportScore".
struct LevelScoreReport {
    std::string id;
    std::int64_t score = 0;
    bool adSeen = false;
};
BOOST_DESCRIBE_STRUCT(LevelScoreReport, (), (id, score, adSeen))

/// Reply of "Levels-ReportScore".
struct LevelScoreResult {
    std::string ToString() const;

    std::string id;
    std::int64_t score = 0;
    std::uint8_t stars = 0;
    std::vector<RewardResult> rewards;
};
BOOST_DESCRIBE_STRUCT(LevelScoreResult, (), (id, score, stars, rewards))

/// The server's name for a reward of a level; no call answers with it.
struct LevelRewardResult {
    std::string ToString() const;

    std::string type;
    std::string id;
    std::uint64_t quantity = 0;
};
BOOST_DESCRIBE_STRUCT(LevelRewardResult, (), (type, id, quantity))

struct LeaderboardEntry {
    /// The player's id.
    std::string player;
    std::string name;
    std::string photo;
    std::int64_t score = 0;
    std::uint8_t rank = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardEntry, (), (player, name, photo, score, rank))

/// Reply of "Levels-GetLeaderboard": the player and their friends.
struct LevelLeaderboard {
    std::string id;
    std::vector<LeaderboardEntry> leaderboard;
};
BOOST_DESCRIBE_STRUCT(LevelLeaderboard, (), (id, leaderboard))

/// What the end of a level posts as PlayerReceivedReward.
struct ScoreResultMessage {
    Backpack previousInventory;
    LevelScoreResult scoreResult;
};
BOOST_DESCRIBE_STRUCT(ScoreResultMessage, (), (previousInventory, scoreResult))

} // namespace varelon
