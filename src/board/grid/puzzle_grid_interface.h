#pragma once

#include "board/tiles/puzzle_tile.h"

#include <functional>
#include <vector>

namespace varelon {

/// The cell that stands for no cell.
inline constexpr Int2 INVALID_TILE{-1, -1};

/// Left, right, up, down: the order in which every neighbour query visits a cell's neighbours.
inline constexpr Int2 kAdjacencyMatrix[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

/// The live board as the board's workers and tiles see it. Cells are visited column by column from x = 0,
/// and within a column from the bottom up.
class IPuzzleGrid {
public:
    virtual ~IPuzzleGrid() = default;

    /// Raised at the start of every resolve step; new tiles are stamped with it.
    virtual std::uint32_t Generation() const = 0;
    /// The step within the current cascade: 1 on the first.
    virtual int ChainCount() const = 0;
    /// 1 while no level is on the board.
    virtual int GridWidth() const = 0;
    virtual int GridHeight() const = 0;

    int TileCount() const {
        return GridWidth() * GridHeight();
    }

    /// None outside the grid, or where the cell holds no tile.
    virtual IPuzzleTile* GetTileAtPoint(Int2 cell) const = 0;
    virtual bool InsideGrid(Int2 cell) const = 0;
    /// The lowest playable row of the column.
    virtual int GetBottomOfColumn(int x) const = 0;
    virtual bool HasPuzzleBoardData() const = 0;
    /// The end-of-level bonus is running.
    virtual bool InFlurry() const = 0;
    /// The cells that hold no tile at all; good until the next call.
    virtual const std::vector<Int2>& GetEmptyGridSpaces() = 0;
    /// The contents of every cell that pass, a missing tile included: the predicate must take none.
    virtual std::vector<IPuzzleTile*> QueryGrid(const std::function<bool(IPuzzleTile*)>& predicate) const = 0;
    /// The valid tiles; with `includeInvalid`, the content of every cell.
    virtual std::vector<IPuzzleTile*> GetAllTiles(bool includeInvalid) const = 0;
    virtual std::vector<IPuzzleTile*> GetAllTilesOfType(TileType type) const = 0;
    virtual std::vector<IPuzzleTile*> GetAllTilesOfColor(TileColor color) const = 0;
    /// The valid tiles next to the cell, in adjacency order.
    virtual std::vector<IPuzzleTile*> GetAdjacentTiles(Int2 cell) const = 0;
    /// A random valid plain tile of that colour, or none.
    virtual IPuzzleTile* GetRandomTileOfColor(TileColor color) const = 0;
    /// A random valid plain tile, or none.
    virtual IPuzzleTile* GetRandomBasicTile() const = 0;
    /// Starts the cascade when anything is waiting to break; otherwise checks that a move is left.
    virtual void TryResolve() = 0;
};

} // namespace varelon
