#pragma once

#include "board/decorators/grid_decorator.h"
#include "board/tiles/tile_match.h"
#include "platform/library/geometry.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

// The records of a break: what broke, when its break plays, and what the rest of the game is told.

namespace varelon {

/// A snapshot of one broken tile, taken when the record is made.
struct TileBreakData {
    TileBreakData() = default;
    /// Of the tile as it is now.
    TileBreakData(IPuzzleTile& tile, float delay);

    bool IsBroken() const {
        return Life == 0;
    }

    TileHandle targetTile;
    varelon::TileColor TileColor = TileColor::None;
    varelon::TileType TileType = TileType::Empty;
    ITileGraphic* TileGraphic = nullptr;
    std::uint8_t Life = 0;
    /// Seconds from the start of the break animation until this tile's break plays.
    float delay = 0;
};

/// One hit on a tile's jail or lockbox.
struct TileDecoratorBreakData {
    bool IsBroken() const {
        return Life == 0;
    }

    TileHandle original;
    TileDecoratorType DecoratorType = TileDecoratorType::None;
    ITileGraphic* TileGraphic = nullptr;
    /// The tile's life before the hit.
    std::uint8_t Life = 0;
    float delay = 0;
};

/// One hit on a grid decorator.
struct GridDecoratorBreakData {
    bool IsBroken() const {
        return Life == 0;
    }

    Handle<IGridDecorator> original;
    GridDecoratorType DecoratorType = GridDecoratorType::None;
    IGridDecoratorGraphic* Graphic = nullptr;
    /// The decorator's life after the hit.
    std::uint8_t Life = 0;
    float delay = 0;
};

/// The payload of `TileChain`, sent once for each pass of a break, delivered at once.
struct TileChain {
    /// The board's step within the cascade: 1 for the player's own move.
    int ChainCount = 0;
    std::vector<TileMatch> Matches;
    /// One record for each tile of the pass.
    std::vector<TileBreakData> UniqueTiles;
};

/// One tile struck away by a projectile from another.
struct TilePoof {
    TileHandle originTile;
    TileHandle targetTile;
};

/// The payload of `TileBreakAnimation`, sent by the tile's view when its break plays. The tile may have left
/// the board by the time it is heard, so what it was travels with it.
struct TileScore {
    TileScore() = default;
    /// Of the tile as it is now.
    TileScore(IPuzzleTile& tile, Vec3 position, std::uint32_t score);

    TileHandle Tile;
    /// In the world.
    Vec3 Position{};
    std::uint32_t Score = 0;
    /// The tile's value when its break played.
    TileData Data;
    bool Broken = false;
};

/// The pattern in which the tiles of one match break one after another.
enum class TileBreakDelayType : std::uint8_t {
    Simultaneous = 0,
    Circle = 1,
    Square = 2,
    Diamond = 3,
    SweepDownRight = 4,
    SweepDownLeft = 5,
    SweepUpRight = 6,
    SweepUpLeft = 7,
};
BOOST_DESCRIBE_ENUM(TileBreakDelayType, Simultaneous, Circle, Square, Diamond, SweepDownRight, SweepDownLeft,
                    SweepUpRight, SweepUpLeft)

/// How the tiles of one kind of break are staggered.
struct BreakTiming {
    TileBreakDelayType delayType = TileBreakDelayType::Simultaneous;
    /// Seconds per step of the pattern.
    float interval = 0;
    float startDelay = 0;
};
BOOST_DESCRIBE_STRUCT(BreakTiming, (), (delayType, interval, startDelay))

} // namespace varelon
