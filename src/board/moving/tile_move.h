#pragma once

#include "board/tiles/puzzle_tile.h"

namespace varelon {

/// One tile movement, of a fall, a spawn, a swap or a shuffle.
struct TileMove {
    TileMove() = default;
    /// From where the tile is now.
    TileMove(IPuzzleTile& tile, Int2 destination)
        : tile(tile), origin(tile.Position()), destination(destination) {}
    TileMove(IPuzzleTile& tile, Int2 origin, Int2 destination)
        : tile(tile), origin(origin), destination(destination) {}

    TileHandle tile;
    Int2 origin;
    Int2 destination;
};

/// One tile replaced by another in its cell.
struct TileTransform {
    /// The special or power that caused it; none for a special made by a match.
    TileHandle SourceTile;
    /// Marked broken.
    TileHandle OriginalTile;
    TileHandle NewTile;
    Int2 Position;
};

} // namespace varelon
