/*
 * Keeps the state of a simulated board: the lives of its tiles, the layout of its cells, and the
 * grid decorators that lie under the tiles. Hits reach tiles through SimulatedTile::Break, while
 * ResolveBrokenGridDecorators passes a step's destroyed tiles on to the decorators below them. It
 * therefore has to run after the tiles' lives have been lowered.
 */
#include "simulator/simulated_tile.h"

#include "board/level/puzzle_board.h"
#include "platform/library/text/enum_names.h"
#include "simulator/rules/simulation_records.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon {

// Data with life 3 and a jail gives tileLife 1 and decoratorLife 3; without a decorator it gives
// tileLife 3 and decoratorLife 0.
SimulatedTile::SimulatedTile(const TileData& data, Int2 position) : position(position), tileData(data) {
    if (data.decorator == TileDecoratorType::None) {
        tileLife = data.tileLife;
    } else {
        tileLife = 1;
        decoratorLife = data.tileLife;
    }
    if (HasAny(data.specialType, TileType::PlateObstacle | TileType::TrashObstacle)) {
        tileData.tileColor = TileColor::Obstacle;
    }
}

SimulatedTile SimulatedTile::Placeholder(Int2 position, TileColor color) {
    // The life of 0 makes it a hole, while the Basic kind keeps IsEmpty false.
    return {TileData(color, TileType::Basic, TileDecoratorType::None, 0), position};
}

bool SimulatedTile::Break() {
    if (decoratorLife != 0) {
        --decoratorLife;
        // The last hit on a decorator takes the tile with it.
        if (decoratorLife == 0) tileLife = 0;
        return tileLife == 0;
    }
    // The check keeps a further hit on a broken tile from wrapping its unsigned life round to 255.
    if (tileLife != 0) --tileLife;
    return tileLife == 0;
}

std::string SimulatedTile::ToString() const {
    return fmt::format("[Tile {0}] {1} {2} {3} ({4} x{5})", position.ToString(), EnumName(color()),
                       EnumName(type()), tileLife, EnumName(decoratorType()), decoratorLife);
}

SimulatedGrid::SimulatedGrid(int width, int height) : width(width), height(height) {
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The order must match Index, which computes x * height + y: with height 8, cell [2, 3] is
    // entry 19.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            cells.push_back(SimulatedTile::Placeholder({x, y}));
        }
    }
}

void SimulatedGridDecorators::Initialize(const PuzzleData& level) {
    decorators.clear();
    for (const GridTileSlot& slot : level.initialSpawns) {
        if (slot.decorator.decoratorType == GridDecoratorType::None) continue;
        AddDecorator({slot.x, slot.y}, slot.decorator.decoratorType, slot.decorator.life);
    }
}

void SimulatedGridDecorators::AddDecorator(Int2 cell, GridDecoratorType type, std::uint8_t life) {
    // Duplicates are not checked; a second entry at a cell is reached only once the first has been
    // erased.
    decorators.push_back({cell, life, type});
}

SimulatedGridDecorator SimulatedGridDecorators::GetDecoratorAtPoint(Int2 cell) const {
    const auto found = std::ranges::find(decorators, cell, &SimulatedGridDecorator::position);
    return found == decorators.end() ? SimulatedGridDecorator{} : *found;
}

SimulatedGridDecorator SimulatedGridDecorators::BreakAtPoint(Int2 cell) {
    const auto found = std::ranges::find(decorators, cell, &SimulatedGridDecorator::position);
    if (found == decorators.end()) return {};

    // One added with no life left goes at its first hit, instead of wrapping round to 255.
    if (found->life <= 1) {
        // Copied before the erase, which invalidates the iterator. The copy keeps its type, so a
        // caller can tell a destroyed decorator from a cell that had none.
        SimulatedGridDecorator broken = *found;
        broken.life = 0;
        decorators.erase(found);
        return broken;
    }
    --found->life;
    return *found;
}

int SimulatedGridDecorators::Count(GridDecoratorType type) const {
    return static_cast<int>(
        std::ranges::count_if(decorators, [type](const SimulatedGridDecorator& decorator) {
            // The equality lets a query for None match, as None has no bit to share.
            return decorator.life != 0 &&
                   (decorator.decoratorType == type || HasAny(decorator.decoratorType, type));
        }));
}

void SimulatedGridDecorators::ResolveBrokenGridDecorators(BreakResolution& resolution) {
    std::vector<SimulatedGridDecorator> hit;
    if (!decorators.empty()) {
        for (const SimulatedTile& tile : resolution.brokenTiles) {
            // A tile that was hit but survived shields the decorator under it.
            if (tile.tileLife != 0) continue;
            const SimulatedGridDecorator decorator = BreakAtPoint(tile.position);
            if (decorator.decoratorType != GridDecoratorType::None) hit.push_back(decorator);
        }
    }
    // Replaces whatever list was there, with an empty one when nothing was hit.
    resolution.brokenGridDecrators = std::move(hit);
}

} // namespace varelon
