#pragma once

#include "board/tiles/tile_data.h"
#include "core/math/int2.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varelon {

struct BreakResolution;
struct PuzzleData;

/// One cell of the simulated board, as a plain value: copies are independent.
///
/// A cell is empty (kind `Empty`: a gap in the board's shape that nothing enters), a hole (a kind, but no
/// life left: a broken tile waits there for the drop and spawn step) or a live tile. A decorator always
/// takes the hits first, so a decorated tile is never damaged under it.
struct SimulatedTile {
    SimulatedTile() = default;
    /// With a decorator, the data's life counts the decorator's hits and the tile itself takes one. Plates,
    /// trash and ice creams read as obstacles, whatever colour their data holds.
    SimulatedTile(const TileData& data, Int2 position);

    /// The hole left at a cell that was vacated.
    static SimulatedTile Placeholder(Int2 position, TileColor color = TileColor::None);

    TileColor color() const {
        return tileData.tileColor;
    }

    TileType type() const {
        return tileData.specialType;
    }

    TileDecoratorType decoratorType() const {
        return tileData.decorator;
    }

    bool IsEmpty() const {
        return type() == TileType::Empty;
    }

    bool IsBroken() const {
        return tileLife == 0;
    }

    /// Plates and jailed tiles never fall, slide or shuffle.
    bool Static() const {
        if (HasAny(type(), TileType::PlateObstacle)) return true;
        const TileDecoratorType decorator = decoratorType();
        return decoratorLife != 0 &&
               (decorator == TileDecoratorType::Jail || HasAny(decorator, TileDecoratorType::Jail));
    }

    void Move(Int2 cell) {
        position = cell;
    }

    /// A new colour, kind, decorator and data life; the remaining lives stay.
    void Transform(const TileData& data) {
        tileData = data;
    }

    /// One hit. True when the tile is broken afterwards, which it also is when it was before.
    bool Break();

    /// "[Tile [3, 1] ] Red Basic 1 (None x0)".
    std::string ToString() const;

    /// The same cell and the same packed data: lives do not count, so a tile is itself before and after a
    /// hit.
    friend bool operator==(const SimulatedTile& a, const SimulatedTile& b) {
        return a.position == b.position && a.tileData.PackTileData() == b.tileData.PackTileData();
    }

    Int2 position;
    TileData tileData;
    /// Hits the tile itself still takes; 0 means broken.
    std::uint8_t tileLife = 0;
    /// Hits its jail or lockbox still takes; 0 means none is left.
    std::uint8_t decoratorLife = 0;
    /// Travels with the tile; no rule reads it.
    std::uint32_t scoreValue = 0;
};

/// The simulated board, indexed [x, y] with row 0 at the bottom. Every cell holds a value. Walking it in grid
/// order means x in the outer loop and y in the inner one, both ascending; the draws and the list orders of
/// the simulator follow from that order.
class SimulatedGrid {
public:
    SimulatedGrid() = default;
    /// Of placeholder holes.
    SimulatedGrid(int width, int height);

    int Width() const {
        return width;
    }

    int Height() const {
        return height;
    }

    /// Only for cells inside the grid.
    SimulatedTile& At(Int2 cell) {
        return cells[Index(cell)];
    }

    const SimulatedTile& At(Int2 cell) const {
        return cells[Index(cell)];
    }

    SimulatedTile& At(int x, int y) {
        return At(Int2{x, y});
    }

    const SimulatedTile& At(int x, int y) const {
        return At(Int2{x, y});
    }

    /// Every cell, in grid order.
    std::span<const SimulatedTile> Cells() const {
        return cells;
    }

private:
    std::size_t Index(Int2 cell) const {
        return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(cell.y);
    }

    int width = 0;
    int height = 0;
    std::vector<SimulatedTile> cells;
};

namespace SimulationExtensions {

inline bool ContainsPoint(const SimulatedGrid& grid, Int2 cell) {
    return cell.x >= 0 && cell.x < grid.Width() && cell.y >= 0 && cell.y < grid.Height();
}

} // namespace SimulationExtensions

/// A glaze or a fog on a simulated cell; it lies under whatever tile is there.
struct SimulatedGridDecorator {
    friend bool operator==(const SimulatedGridDecorator&, const SimulatedGridDecorator&) = default;

    Int2 position;
    /// Hits left.
    std::uint8_t life = 0;
    GridDecoratorType decoratorType = GridDecoratorType::None;
};

/// The grid decorators of one simulated run, kept apart from the tiles. A cell has at most one that counts:
/// every operation takes the first entry at the cell.
class SimulatedGridDecorators {
public:
    /// The decorators that the level places on its cells, in the order in which it lists them.
    void Initialize(const PuzzleData& level);
    void AddDecorator(Int2 cell, GridDecoratorType type, std::uint8_t life);
    /// The all-zero value, of type None, when the cell has none.
    SimulatedGridDecorator GetDecoratorAtPoint(Int2 cell) const;
    /// One hit on the cell's decorator, which goes when it has no hit left. Returns it as it is after the
    /// hit; of type None when the cell had none.
    SimulatedGridDecorator BreakAtPoint(Int2 cell);
    /// The entries with life left whose type shares a bit with `type`, or equals it.
    int Count(GridDecoratorType type) const;
    /// One hit on the decorator under each tile that the step destroyed; the decorators hit, with their lives
    /// after the hit, become the step's broken grid decorators.
    void ResolveBrokenGridDecorators(BreakResolution& resolution);

    std::vector<SimulatedGridDecorator> decorators;
};

} // namespace varelon

template <>
struct std::hash<varelon::SimulatedTile> {
    std::size_t operator()(const varelon::SimulatedTile& tile) const noexcept {
        return (static_cast<std::size_t>(static_cast<std::uint32_t>(tile.position.GetHashCode())) << 32) ^
               tile.tileData.PackTileData();
    }
};
