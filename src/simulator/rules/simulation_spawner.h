#pragma once

#include "board/level/puzzle_board.h"
#include "platform/library/random.h"
#include "simulator/rules/simulation_records.h"

#include <optional>
#include <vector>

namespace varelon {

/// Builds the starting board of a simulated level and fills its holes, drawing from the level's weighted
/// spawn list with the run's own seeded generator, so a seed repeats the board.
class SimulationSpawner {
public:
    /// A new generator of that seed.
    void Initialize(int seed);

    /// Every cell of the level's size filled: from its slot's own list, or from the level's.
    SimulatedGrid CreateBoard(const PuzzleData& level);
    SimulatedTile CreateInitialTile(Int2 cell);
    SimulatedTile CreateRandomTile(Int2 cell);
    /// One draw. The all-zero data, an empty cell, when the list is empty.
    TileData GetRandomTile(const std::vector<WeightedTileData>& list);

    /// One tile of each starting match drawn again, in a colour that none of its neighbours shows.
    void ReplaceMatches(const std::vector<Match>& matches, SimulatedGrid& grid);
    void ReplaceTile(const SimulatedTile& tile, SimulatedGrid& grid);

    /// Each hole that a column's top can reach receives a new tile; those under a static tile wait.
    void SpawnMissingTiles(SimulatedGrid& grid);

    /// How often a replacement is drawn before the last draw is kept, whatever its colour.
    static constexpr int kMaxReplaceDraws = 100;

    std::optional<Random> random;

private:
    const std::vector<WeightedTileData>& BoardList() const;

    PuzzleData boardData;
    std::vector<WeightedTileData> defaultList;
};

} // namespace varelon
