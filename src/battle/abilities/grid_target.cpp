/*
 * Describes a group of board tiles by counts that can be compared, and looks the same tiles up on
 * a real or simulated board. The constructor takes the counts once from the tile records it is
 * given. The getters use just the stored positions, so they return what stands there at the time
 * of the call, while the counts stay as they were.
 */
#include "battle/abilities/grid_target.h"

#include "board/grid/puzzle_grid.h"

namespace varelon {

GridTarget::GridTarget(Int2 position, std::vector<TilePos> tiles, const Goal& goalA, const Goal& goalB)
    : Position(position), Tiles(std::move(tiles)) {
    // Reads the member, since the parameter has already been moved from. Invalid records add
    // nothing to the counts but stay in the list.
    for (const TilePos& tile : Tiles) {
        if (!tile.IsValid()) continue;
        // Items to bring down wear the obstacle colour, but nothing holds them.
        if (tile.color == TileColor::Obstacle && tile.type != TileType::Dropstacle) {
            ++BlockerCount;
            HealthCount += tile.tileLife;
        }
        // A lockbox is its own goal, not a blocker in the way.
        if (tile.decoratorType == TileDecoratorType::Jail) {
            // One tile can count twice: an obstacle with life 2 inside a jail with life 1 adds 2
            // blockers and 3 health.
            ++BlockerCount;
            HealthCount += tile.decoratorLife;
        }
        if (tile.gridDecoratorType != GridDecoratorType::None) {
            // Every grid decorator adds its life to the health, but only fog counts as a blocker.
            if (tile.gridDecoratorType == GridDecoratorType::Fog) ++BlockerCount;
            HealthCount += tile.gridDecoratorLife;
        }
        // An empty goal is skipped, and a tile that meets both goals adds 2.
        if (goalA && goalA(tile)) ++GoalCount;
        if (goalB && goalB(tile)) ++GoalCount;
        if (HasAny(tile.type, TileType::SpecialTile)) ++SpecialCount;
    }
}

std::vector<IPuzzleTile*> GridTarget::GetTiles(const PuzzleGrid& puzzleGrid) const {
    std::vector<IPuzzleTile*> tiles;
    tiles.reserve(Tiles.size());
    // Gives one entry for each stored tile in the same order, invalid ones included, so an index
    // here matches the index in Tiles. The other getters keep to this too.
    for (const TilePos& tile : Tiles)
        tiles.push_back(puzzleGrid.GetTileAtPoint(tile.pos));
    return tiles;
}

std::vector<IGridDecorator*> GridTarget::GetGridDecos(const PuzzleGrid& puzzleGrid) const {
    std::vector<IGridDecorator*> decorators;
    decorators.reserve(Tiles.size());
    for (const TilePos& tile : Tiles)
        decorators.push_back(puzzleGrid.GetGridDecoratorAtPosition(tile.pos));
    return decorators;
}

std::vector<SimulatedTile> GridTarget::GetSimTiles(const SimulatedGrid& grid) const {
    std::vector<SimulatedTile> tiles;
    tiles.reserve(Tiles.size());
    for (const TilePos& tile : Tiles)
        tiles.push_back(grid.At(tile.pos));
    return tiles;
}

std::vector<SimulatedGridDecorator>
GridTarget::GetSimGridDecos(const SimulatedGridDecorators& gridDecorators) const {
    std::vector<SimulatedGridDecorator> decorators;
    decorators.reserve(Tiles.size());
    for (const TilePos& tile : Tiles)
        decorators.push_back(gridDecorators.GetDecoratorAtPoint(tile.pos));
    return decorators;
}

} // namespace varelon
