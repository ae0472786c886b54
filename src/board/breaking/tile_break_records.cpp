/*
 * Fills break records from a tile at construction, so its later changes do not alter the copied
 * values, while the handle still refers to the tile itself.
 */
#include "board/breaking/tile_break_records.h"

namespace varelon {

TileBreakData::TileBreakData(IPuzzleTile& tile, float delay)
    : targetTile(tile),
      TileColor(tile.Color()),
      TileType(tile.SpecialType()),
      TileGraphic(tile.TileGraphic()),
      Life(tile.TileLife()),
      delay(delay) {}

TileScore::TileScore(IPuzzleTile& tile, Vec3 position, std::uint32_t score)
    : Tile(tile), Position(position), Score(score), Data(tile.Clone()), Broken(tile.IsBroken()) {}

} // namespace varelon
