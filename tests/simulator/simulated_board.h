#pragma once

#include "board/tiles/tile_data.h"
#include "simulator/simulated_tile.h"

#include <map>
#include <string>
#include <vector>

namespace varelon {

/// Simulated boards written as rows of characters, the top row first: R K G P O Y are plain tiles, `.` an
/// empty cell of the board's shape and `_` a hole. A test adds its own characters.
using SimLegend = std::map<char, TileData>;

SimulatedGrid SimBoard(const std::vector<std::string>& rows, const SimLegend& extra = {});
/// The board as text; `?` for a tile the legend lacks, `_` for a hole, `.` for an empty cell.
std::vector<std::string> SimRows(const SimulatedGrid& grid, const SimLegend& extra = {});

inline TileData Plain(TileColor color) {
    return {color, TileType::Basic, TileDecoratorType::None, 1};
}

} // namespace varelon
