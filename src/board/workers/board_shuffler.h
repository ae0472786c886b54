#pragma once

#include "board/moving/tile_move.h"
#include "board/tiles/tile_extensions.h"

#include <optional>
#include <vector>

namespace varelon {

/// Deals the movable tiles of a grid out again. The stable shuffle lets no three of a colour line up and
/// keeps static tiles, and any listed cells, where they are; the unstable ones scramble the board, a row or a
/// column with no regard for runs. Each writes into the grid it is given and returns the moves to animate.
namespace BoardShuffler {

/// None when nothing could be moved, or some cell found no tile that keeps runs away.
std::optional<std::vector<TileMove>> ShuffleBoardStable(TileGrid& grid, TileType validTypes,
                                                        const std::vector<Int2>& staticOverride);
std::vector<TileMove> ShuffleBoardUnstable(TileGrid& grid, TileType validTypes);
std::vector<TileMove> ShuffleRowUnstable(TileGrid& grid, int row, TileType validTypes);
std::vector<TileMove> ShuffleColumnUnstable(TileGrid& grid, int column, TileType validTypes);

/// Whether the shuffles may move the tile.
bool IsCandidate(const IPuzzleTile* tile, TileType validTypes);

} // namespace BoardShuffler

} // namespace varelon
