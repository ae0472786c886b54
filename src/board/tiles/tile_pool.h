#pragma once

#include "board/tiles/puzzle_tile.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace varelon {

class IPuzzleGrid;

/// Keeps every tile and tile decorator of the board scene, and hands them out again once they are cleaned up.
/// What it has made stays at its address until the scene ends, so tiles may refer to one another freely.
/// A view installs its graphic supply; without one, tiles have no graphic, as in a test of the rules.
class TilePool {
public:
    using GraphicSupply = std::function<ITileGraphic*()>;

    explicit TilePool(IPuzzleGrid& grid);
    ~TilePool();
    TilePool(const TilePool&) = delete;
    TilePool& operator=(const TilePool&) = delete;

    void SetGraphicSupply(GraphicSupply supply);

    /// A tile of that value: initialised, decorated, and given a graphic when there is a supply.
    IPuzzleTile& GetTile(const TileData& data);
    /// None for a kind other than `Jail` and `Lockbox`.
    ITileDecorator* GetDecorator(TileDecoratorType type);
    void ReturnToPool(ITileDecorator& decorator);
    /// Gives back the tile's decorator first, then the tile.
    void ReturnToPool(IPuzzleTile& tile);

    /// Tiles made so far, handed out or idle.
    std::size_t TilesMade() const {
        return tiles.size();
    }

private:
    std::unique_ptr<IPuzzleTile> CreateTileFromType(TileType type);
    std::unique_ptr<ITileDecorator> CreateDecoratorFromType(TileDecoratorType type);

    IPuzzleGrid& grid;
    GraphicSupply graphics;
    std::vector<std::unique_ptr<IPuzzleTile>> tiles;
    std::vector<std::unique_ptr<ITileDecorator>> decorators;
    std::map<TileType, std::vector<IPuzzleTile*>> idleTiles;
    std::map<TileDecoratorType, std::vector<ITileDecorator*>> idleDecorators;
};

} // namespace varelon
