/*
 * Turns rows of characters into a PuzzleBoard by looking each character up in a legend and
 * recording one initial spawn per cell.
 */
#include "board/text_board.h"

namespace varelon {

TileData Tile(TileColor color, TileType type, TileDecoratorType decorator, std::uint8_t life) {
    return {color, type, decorator, life};
}

Legend WithPlainTiles(const Legend& extra) {
    Legend legend = {
        {'R', Tile(TileColor::Red)},
        {'K', Tile(TileColor::Black)},
        {'G', Tile(TileColor::Green)},
        {'P', Tile(TileColor::Purple)},
        {'O', Tile(TileColor::Orange)},
        {'Y', Tile(TileColor::Yellow)},
        {'.', TileData()},
    };
    for (const auto& [symbol, tile] : extra) {
        legend[symbol] = tile;
    }
    return legend;
}

std::shared_ptr<PuzzleBoard> LevelOfRows(const std::vector<std::string>& rows, const Legend& legend) {
    const auto height = static_cast<std::uint8_t>(rows.size());
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    const auto width = static_cast<std::uint8_t>(rows.front().size());
    auto level = std::make_shared<PuzzleBoard>();
    level->data = PuzzleData(width, height);
    level->data.tileSpawnWeights = {WeightedTileData(TileData(), 1)};
    for (int y = 0; y < height; ++y) {
        // y counts up from the bottom, so with four rows y = 0 reads rows[3] and y = 3 reads
        // rows[0].
        const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            GridTileSlot slot;
            slot.x = static_cast<std::uint8_t>(x);
            slot.y = static_cast<std::uint8_t>(y);
            slot.spawnType = GridTileSlot::SlotType::SelectiveSpawn;
            // With a single weighted entry the spawn has nothing to choose between; at() throws
            // for a character that the legend lacks.
            slot.tileSpawnWeights = {WeightedTileData(legend.at(row[static_cast<std::size_t>(x)]), 1)};
            level->data.initialSpawns.push_back(slot);
        }
    }
    return level;
}

} // namespace varelon
