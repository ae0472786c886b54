#pragma once

#include "balance/level_runner.h"
#include "platform/library/json/json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// The lower quartile, the median and the upper quartile, interpolated between the sorted values, and the
/// highest value: a level's best score is what the server's cap on its scores is measured against.
struct Quartiles {
    double lower = 0;
    double median = 0;
    double upper = 0;
    double highest = 0;
};

/// Nothing for no values.
std::optional<Quartiles> QuartilesOf(std::vector<double> values);

/// What the games of one level came to.
struct LevelSummary {
    MapLevel level;
    int games = 0;
    int wins = 0;
    /// Of the games that were played to their end.
    double winRate = 0;
    /// Of the wins.
    std::optional<Quartiles> movesLeft;
    /// Of all games played to their end.
    std::optional<Quartiles> score;
    /// The share of the wins that earned one, two and three stars.
    std::array<double, 3> stars{};
    /// The games that could not be played to their end, each with its seed and why.
    std::vector<std::string> failures;
};

struct PlayedGame {
    std::uint64_t seed = 0;
    GameOutcome outcome;
};

LevelSummary Summarise(const MapLevel& level, const std::vector<PlayedGame>& games);

/// One line of a header, then a line for each level.
std::string Table(const std::vector<LevelSummary>& levels);

/// A list of objects, one a level, each with `level` (its `name` and `number`) and `win_rate` first.
Json ToJson(const std::vector<LevelSummary>& levels);

/// The levels that the words pick, in the map's order: names or numbers, apart by commas or spaces. All of
/// them for none. Throws for a word that names no level.
std::vector<MapLevel> PickLevels(const std::vector<MapLevel>& levels, std::string_view words);

} // namespace varelon
