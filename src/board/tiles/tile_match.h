#pragma once

#include "board/tiles/puzzle_tile.h"

#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace varelon {

/// Tiles that break together: a run of one colour, crossing runs merged, a drop item on the bottom row, or
/// one tile reached by a clear. The tiles are live board tiles, good for the step that found them.
struct TileMatch {
    /// The shape of the tiles' bounding box; the values are bits.
    enum class Direction : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Multi = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Direction, None, Horizontal, Vertical, Multi)

    TileMatch() = default;
    /// A negative origin stands for the centre of the tiles' bounding box.
    TileMatch(std::vector<IPuzzleTile*> tiles, int xOrigin, int yOrigin, TileType breakOriginType,
              float breakDelay);
    /// A match of one tile.
    TileMatch(IPuzzleTile& tile, Int2 origin, TileType breakOriginType, float breakDelay);

    int Count() const {
        return static_cast<int>(Tiles.size());
    }

    /// Whether the two share a tile.
    bool Overlaps(const TileMatch& other) const;
    /// This match's tiles, then those of the other that it lacks; colour, kinds, shape and centre recomputed.
    TileMatch MergeWith(const TileMatch& other) const;
    bool ContainsPoint(Int2 cell) const;
    bool Contains(const IPuzzleTile* tile) const;
    /// Every tile of the other is one of these.
    bool Contains(const TileMatch& other) const;
    /// The tile of the highest generation, the first of them on a tie.
    IPuzzleTile* GetYoungest() const;
    /// All bits of `dir` are in the shape.
    bool IsDirection(Direction dir) const;
    /// Some bit of `dir` is in the shape.
    bool HasDirection(Direction dir) const;
    /// "[TileMatch] 3 tiles in Horizontal direction".
    std::string ToString() const;

    TileType matchTypes = TileType::Empty;
    TileType breakOriginType = TileType::Basic;
    TileColor matchColor = TileColor::None;
    std::vector<IPuzzleTile*> Tiles;
    Direction direction = Direction::None;
    /// The cell from which break delays are measured.
    Int2 origin;
    /// Seconds added before the tiles break on screen.
    float breakDelay = 0;
};

} // namespace varelon
