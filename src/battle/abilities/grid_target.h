#pragma once

#include "core/math/int2.h"
#include "simulator/simulated_tile.h"
#include "simulator/tile_pos.h"

#include <functional>
#include <vector>

namespace varelon {

class IGridDecorator;
class IPuzzleTile;
class PuzzleGrid;

/// One area that an area power could strike, counted for ranking: its blockers and the hits they take, the
/// cells that serve the level's goals, and the specials it would waste. It sees only cell snapshots, so it
/// counts the same on the live board and in the simulator, and turns back into either on request.
class GridTarget {
public:
    using Goal = std::function<bool(const TilePos&)>;

    /// Keeps `tiles` as given. `goalA` and `goalB` test a cell for the primary and the secondary goal.
    GridTarget(Int2 position, std::vector<TilePos> tiles, const Goal& goalA, const Goal& goalB);

    /// The live tile at each cell, in order; an entry is empty where the cell has none.
    std::vector<IPuzzleTile*> GetTiles(const PuzzleGrid& puzzleGrid) const;
    std::vector<IPuzzleTile*> GetTilesAsArray(const PuzzleGrid& puzzleGrid) const {
        return GetTiles(puzzleGrid);
    }
    /// The grid decorator at each cell; an entry is empty where the cell has none.
    std::vector<IGridDecorator*> GetGridDecos(const PuzzleGrid& puzzleGrid) const;
    /// Copies of the simulated cells.
    std::vector<SimulatedTile> GetSimTiles(const SimulatedGrid& grid) const;
    std::vector<SimulatedGridDecorator> GetSimGridDecos(const SimulatedGridDecorators& gridDecorators) const;

    Int2 Position;
    std::vector<TilePos> Tiles;
    int BlockerCount = 0;
    /// A cell that serves both goals counts twice.
    int GoalCount = 0;
    /// Hits that its blockers and covers take, barriers included.
    int HealthCount = 0;
    int SpecialCount = 0;
};

} // namespace varelon
