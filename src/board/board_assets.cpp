/*
 * Registers the level, the map and the tile spawner as asset types.
 */
#include "board/board_assets.h"

#include "board/level/puzzle_board.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

void RegisterBoardAssets() {
    RegisterAsset<PuzzleBoard, Map, PuzzleTileSpawner>();
}

} // namespace varelon
