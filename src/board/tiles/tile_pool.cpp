/*
 * Makes tiles and decorators on demand and reuses those given back. Two lists own the objects for
 * the pool's whole life, while the idle lists hold plain pointers sorted by kind, so handing out
 * and returning only moves a pointer. A returned tile is stripped of its decorator, and the next
 * `GetTile` for its kind sets it up again with `Init`.
 */
#include "board/tiles/tile_pool.h"

#include "board/tiles/puzzle_tiles.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

namespace varelon {

TilePool::TilePool(IPuzzleGrid& grid) : grid(grid) {}

TilePool::~TilePool() {
    // Tiles refer to their decorators and back; neither may outlive the other's storage in between.
    for (const auto& tile : tiles) {
        // This runs before any member is destroyed, so every tile and decorator still exists while
        // the tiles let go.
        tile->EndLife();
    }
}

// The supply is asked at each later `GetTile`; tiles handed out earlier are not touched.
void TilePool::SetGraphicSupply(GraphicSupply supply) {
    graphics = std::move(supply);
}

std::unique_ptr<IPuzzleTile> TilePool::CreateTileFromType(TileType type) {
    switch (type) {
    case TileType::Empty:
        return std::make_unique<EmptyTile>(*this);
    case TileType::Basic:
        return std::make_unique<BasicPuzzleTile>(*this);
    case TileType::ColumnClear:
        return std::make_unique<ColumnClear>(*this);
    case TileType::RowClear:
        return std::make_unique<RowClear>(*this);
    case TileType::CrossClear:
        return std::make_unique<CrossClear>(*this);
    case TileType::BoxClear:
        return std::make_unique<BoxClear>(*this);
    case TileType::ColorClear:
        return std::make_unique<ColorClear>(*this, grid);
    case TileType::Transform:
        return std::make_unique<MirraxTile>(*this, grid);
    case TileType::PlateObstacle:
        return std::make_unique<PlateObstacleTile>(*this);
    case TileType::TrashObstacle:
        return std::make_unique<TrashTile>(*this);
    case TileType::Multiplier:
        return std::make_unique<MultiplierTile>(*this);
    case TileType::Dropstacle:
        return std::make_unique<Dropstacle>(*this);
    case TileType::IceCream:
        return std::make_unique<IceCreamTile>(*this);
    case TileType::Homework:
        return std::make_unique<HomeworkTile>(*this);
    case TileType::CollectItem:
        return std::make_unique<ItemTile>(*this);
    // Composite values such as `SpecialTile` or `Any` land here and still yield a tile, because
    // `GetTile` dereferences the result.
    default:
        Log::Warning("Invalid tile type spawned: {}", EnumName(type));
        return std::make_unique<BasicPuzzleTile>(*this);
    }
}

std::unique_ptr<ITileDecorator> TilePool::CreateDecoratorFromType(TileDecoratorType type) {
    switch (type) {
    case TileDecoratorType::Jail:
        return std::make_unique<JailTile>(*this);
    case TileDecoratorType::Lockbox:
        return std::make_unique<LockboxTile>(*this);
    default:
        return nullptr;
    }
}

IPuzzleTile& TilePool::GetTile(const TileData& data) {
    IPuzzleTile* tile = nullptr;
    // Indexing the map adds an empty list for a kind seen for the first time. The tile returned
    // last goes out first.
    if (auto& idle = idleTiles[data.specialType]; !idle.empty()) {
        tile = idle.back();
        idle.pop_back();
    } else {
        // Growing the vector moves only the owning pointers, so tiles already handed out stay at
        // their address.
        tiles.push_back(CreateTileFromType(data.specialType));
        tile = tiles.back().get();
    }

    tile->Init(data);
    if (data.decorator != TileDecoratorType::None) tile->Decorate(GetDecorator(data.decorator));
    // The empty tile shows nothing, and would drop a view that it was handed.
    if (graphics && !tile->IsEmpty()) tile->SetTileGraphic(graphics());
    return *tile;
}

ITileDecorator* TilePool::GetDecorator(TileDecoratorType type) {
    if (auto& idle = idleDecorators[type]; !idle.empty()) {
        ITileDecorator* decorator = idle.back();
        idle.pop_back();
        return decorator;
    }

    auto made = CreateDecoratorFromType(type);
    // Leaves before the owning list is touched, so that list never holds a null.
    if (!made) return nullptr;
    decorators.push_back(std::move(made));
    return decorators.back().get();
}

void TilePool::ReturnToPool(ITileDecorator& decorator) {
    auto& idle = idleDecorators[decorator.Type()];
    // A decorator that broke away went back already; its tile's cleanup must not add it twice.
    if (std::ranges::find(idle, &decorator) == idle.end()) idle.push_back(&decorator);
}

void TilePool::ReturnToPool(IPuzzleTile& tile) {
    if (ITileDecorator* decorator = tile.Decorator()) {
        // Tile and decorator are parted on both sides before either becomes idle, so neither drags
        // the other into its next use.
        tile.Decorate(nullptr);
        decorator->SetParent(nullptr);
        ReturnToPool(*decorator);
    }
    // Filed under the kind the tile reports now, the key by which `GetTile` looks for it.
    auto& idle = idleTiles[tile.SpecialType()];
    // A second entry would let one tile be handed out for two cells.
    if (std::ranges::find(idle, &tile) == idle.end()) idle.push_back(&tile);
}

} // namespace varelon
