#pragma once

#include "support/game/game_driver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class PuzzleBoard;

/// A level as the map lists it.
struct MapLevel {
    std::string name;
    /// Its place on the map, from 1.
    int number = 0;
    std::string guid;
};

/// The levels of the packed map of that name, in the order that the player meets them.
std::vector<MapLevel> MapLevels(std::string_view map = "Orchard");

/// How one game of a level ended.
struct GameOutcome {
    bool won = false;
    /// The moves (or seconds) that were left when the goals were met; 0 for a loss.
    std::uint32_t movesLeft = 0;
    /// The final score, after the bonus that the moves left turn into.
    std::uint64_t score = 0;
    /// Those that a win earns, 1 to 3; 0 for a loss.
    int stars = 0;
    int movesMade = 0;
    /// Why the level could not be played to its end; empty when it was.
    std::string error;
};

/// The stars that a winning score earns: one for each threshold that it reaches, and at least one.
int StarsForWin(const PuzzleBoard& level, std::uint64_t score);

/// Plays levels of the map on the real board scene, with the developers' bot and none of the boosters, in
/// virtual time and with no window, with the board's animations skipped. The game keeps process-wide state
/// that its one launch owns, so a process has at most one runner.
class LevelRunner {
public:
    /// How long a board may go without a move or a change of score before it counts as stuck, in seconds of
    /// game time.
    static constexpr double kStallSeconds = 90;

    LevelRunner();
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    /// One game of the level, its board dealt from the seed. A failure of the game comes back as the error,
    /// and the runner goes on with the next.
    GameOutcome Play(const MapLevel& level, std::uint64_t seed);

private:
    struct Watch;

    void Launch(std::uint64_t seed);
    void OpenLevel(const MapLevel& level);
    void WaitForTheIdleBot();
    GameOutcome PlayOnce(const MapLevel& level, std::uint64_t seed);

    std::optional<GameDriver> game;
    std::unique_ptr<Watch> watch;
};

} // namespace varelon
