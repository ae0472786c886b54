#pragma once

#include "simulator/tile_pos.h"

#include <functional>
#include <vector>

namespace varelon {

struct PuzzleData;

using TilePosPredicate = std::function<bool(const TilePos&)>;

/// What a charm effect may ask of the board while it chooses its targets. It sees snapshots only, so the
/// same choice runs on the live board, through the charm runtime, and in the simulator.
class IPlayerAbilityTracker {
public:
    virtual ~IPlayerAbilityTracker() = default;

    /// Every present, unbroken, non-empty cell that passes, column by column from x = 0, and within a column
    /// from the bottom row up.
    virtual std::vector<TilePos> QueryGrid(const TilePosPredicate& predicate) = 0;
    /// One cell with its grid decorator; the tile's fields are zero where the cell holds no tile.
    virtual TilePos GetTilePosAtPosition(Int2 cell) = 0;
    /// The level's board, with its goals.
    virtual const PuzzleData& GetPuzzleData() = 0;
    /// The moves that the board has now, with the cells that each would match.
    virtual std::vector<TilePosMatch> GetHintMatchs() = 0;
    /// The tiles left of, right of, above and below the cell, in that order, inside the grid.
    virtual std::vector<TilePos> GetAdjacentTiles(Int2 cell) = 0;
};

} // namespace varelon
