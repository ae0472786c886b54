#pragma once

#include "board/tiles/tile_type.h"
#include "content/tile_color.h"
#include "core/math/int2.h"

#include <cstdint>
#include <vector>

namespace varelon {

class IGridDecorator;
class IPuzzleTile;
struct SimulatedGridDecorator;
struct SimulatedTile;

/// A snapshot of one board cell, on which charm targeting works: it reads the same on the live board and in
/// the simulator, so a charm chooses its targets once for both.
struct TilePos {
    TilePos() = default;
    /// Of a live tile and the grid decorator on its cell; either may be absent. A live tile always reads as
    /// alive, with a tile life of 1.
    TilePos(const IPuzzleTile* tile, const IGridDecorator* gridDecorator);
    TilePos(const SimulatedTile& tile, const SimulatedGridDecorator& gridDecorator);

    /// Alive and not empty.
    bool IsValid() const {
        return tileLife != 0 && type != TileType::Empty;
    }

    /// The kinds share a bit or are equal; mind that the drop, ice-cream and homework kinds share one.
    bool IsType(TileType t) const {
        return type == t || HasAny(type, t);
    }

    bool IsColor(TileColor c) const {
        return color == c || HasAny(color, c);
    }

    bool HasDecorator(TileDecoratorType t) const {
        return decoratorLife != 0 && HasAny(decoratorType, t);
    }

    bool HasGridDecorator(GridDecoratorType t) const {
        return gridDecoratorLife != 0 && HasAny(gridDecoratorType, t);
    }

    /// Neither decorated, nor a plate, ice cream or homework.
    bool CanSwap() const {
        return decoratorType == TileDecoratorType::None &&
               !HasAny(type, TileType::PlateObstacle | TileType::Multiplier);
    }

    friend bool operator==(const TilePos&, const TilePos&) = default;

    Int2 pos;
    TileColor color = TileColor::None;
    TileType type = TileType::Empty;
    TileDecoratorType decoratorType = TileDecoratorType::None;
    GridDecoratorType gridDecoratorType = GridDecoratorType::None;
    std::uint8_t tileLife = 0;
    std::uint8_t decoratorLife = 0;
    std::uint8_t gridDecoratorLife = 0;
};

/// A possible move as charm targeting sees it: the swap, and the cells that it would match or break.
struct TilePosMatch {
    Int2 swapOrigin;
    Int2 swapDest;
    std::vector<TilePos> tiles;
};

} // namespace varelon
