#pragma once

#include "board/tiles/puzzle_tile.h"

#include <vector>

namespace varelon {

/// The live tiles of a board, indexed [x][y]: x the column, y the row, row 0 at the bottom. A cell may hold
/// no tile. The tiles belong to the pool; the grid only refers to them.
class TileGrid {
public:
    TileGrid() = default;
    TileGrid(int width, int height)
        : width(width), height(height), cells(static_cast<std::size_t>(width * height)) {}

    int Width() const {
        return width;
    }

    int Height() const {
        return height;
    }

    /// The caller passes only cells inside the grid.
    IPuzzleTile*& At(int x, int y) {
        return cells[static_cast<std::size_t>(x * height + y)];
    }

    IPuzzleTile* At(int x, int y) const {
        return cells[static_cast<std::size_t>(x * height + y)];
    }

    IPuzzleTile*& At(Int2 cell) {
        return At(cell.x, cell.y);
    }

    IPuzzleTile* At(Int2 cell) const {
        return At(cell.x, cell.y);
    }

    bool Empty() const {
        return cells.empty();
    }

private:
    int width = 0;
    int height = 0;
    std::vector<IPuzzleTile*> cells;
};

/// Tests on tiles and flags, and access to the grid.
namespace TileExtensions {

/// Present, not the empty tile, and not broken: what every board worker checks before it touches a cell.
bool IsValid(const IPuzzleTile* tile);
/// The tile's kind equals `type` or shares a bit with it. `Empty` matches only the empty kind.
bool IsType(const IPuzzleTile& tile, TileType type);
bool IsColor(const IPuzzleTile& tile, TileColor color);
/// Shares a bit, so never for `None`.
bool HasDecorator(const IPuzzleTile& tile, TileDecoratorType type);

bool IsColorMatch(TileColor a, TileColor b);
bool IsTypeMatch(TileType a, TileType b);
bool IsDecoratorMatch(TileDecoratorType a, TileDecoratorType b);
bool IsDecoratorMatch(GridDecoratorType a, GridDecoratorType b);
/// How many named kinds lie wholly within `tileType AND typeToMatch`; `Empty` always does.
int GetTypeMatchCount(TileType tileType, TileType typeToMatch);
/// At least two nonzero named kinds, composites included, lie wholly within it.
bool IsMultiType(TileType tileType);
/// The nonzero named kinds that lie wholly within it, in ascending order.
std::vector<TileType> SplitMultiType(TileType tileType);
bool IsMultiColor(TileColor color);

int GridWidth(const TileGrid& grid);
int GridHeight(const TileGrid& grid);
bool ContainsPoint(const TileGrid& grid, Int2 cell);
bool ContainsPoint(const TileGrid& grid, int x, int y);
/// None outside the grid.
IPuzzleTile* TileAtPoint(const TileGrid& grid, Int2 cell);
void SetTile(TileGrid& grid, Int2 cell, IPuzzleTile* tile);
void SetTile(TileGrid& grid, int x, int y, IPuzzleTile* tile);
/// The same tiles in a grid of their own.
TileGrid CloneGrid(const TileGrid& grid);
/// Copies every cell and tells each valid tile its new cell.
void ApplyClone(TileGrid& grid, const TileGrid& clone);

/// A pick by weight with the shared generator; the default value when the list is empty.
TileData GetRandomTile(const std::vector<WeightedTileData>& list);

} // namespace TileExtensions

} // namespace varelon
