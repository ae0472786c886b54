/*
 * Turns tile values into readable text and builds the default spawn list.
 */
#include "board/tiles/tile_data.h"

#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

namespace varelon {

std::string TileData::ToString() const {
    return fmt::format("({0}, {1}, {2})", EnumName(tileColor), EnumName(specialType), EnumName(decorator));
}

std::vector<WeightedTileData> TileListUtilities::GetDefaultTileList() {
    std::vector<WeightedTileData> tiles;
    for (const std::uint32_t id : TileSets::BasicTileIDs) {
        // 0x01000101 unpacks to colour 1, kind 1, decorator bits 0, life 1.
        tiles.emplace_back(id);
    }
    return tiles;
}

} // namespace varelon
