#pragma once

#include "board/level/puzzle_board.h"
#include "board/tiles/tile_data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// A tile for a board written as text.
TileData Tile(TileColor color, TileType type = TileType::Basic,
              TileDecoratorType decorator = TileDecoratorType::None, std::uint8_t life = 1);

/// Boards are written as rows of characters, the top row first: R K G P O Y are plain tiles, `.` is a hole
/// in the board's shape. A test adds its own characters for specials, obstacles and decorators. New tiles are
/// holes too, so that nothing falls in by chance and every score is exact.
using Legend = std::map<char, TileData>;

/// The plain tiles and the hole, with the test's own characters added or put in their place.
Legend WithPlainTiles(const Legend& extra);

/// A level of these rows, read with this legend.
std::shared_ptr<PuzzleBoard> LevelOfRows(const std::vector<std::string>& rows, const Legend& legend);

} // namespace varelon
