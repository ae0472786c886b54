/*
 * Builds the TilePos snapshot from either a live tile or a simulated one, copying values so that
 * it keeps no link to its source.
 */
#include "simulator/tile_pos.h"

#include "board/decorators/grid_decorator.h"
#include "board/tiles/puzzle_tile.h"
#include "simulator/simulated_tile.h"

namespace varelon {

// Without a tile the position stays at its default, even when a grid decorator is given, and the
// Empty type makes IsValid false.
TilePos::TilePos(const IPuzzleTile* tile, const IGridDecorator* gridDecorator) {
    if (tile) {
        pos = tile->Position();
        color = tile->Color();
        type = tile->SpecialType();
        tileLife = 1;
        if (const ITileDecorator* decorator = tile->Decorator()) {
            decoratorType = decorator->Type();
            decoratorLife = decorator->Life();
        }
    }
    if (gridDecorator) {
        gridDecoratorType = gridDecorator->DecoratorType();
        gridDecoratorLife = gridDecorator->Life();
    }
}

// Lives are copied as they stand, so a hole reads as invalid.
TilePos::TilePos(const SimulatedTile& tile, const SimulatedGridDecorator& gridDecorator)
    : pos(tile.position),
      color(tile.color()),
      type(tile.type()),
      decoratorType(tile.decoratorType()),
      gridDecoratorType(gridDecorator.decoratorType),
      tileLife(tile.tileLife),
      decoratorLife(tile.decoratorLife),
      gridDecoratorLife(gridDecorator.life) {}

} // namespace varelon
