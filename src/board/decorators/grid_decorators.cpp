/*
 * Keeps the decorators now on the board in a list and recycles them through idle lists kept per
 * type. The objects belong to `made` until the destructor runs, and the other lists only point at
 * them. Creating one takes it from the idle list, or makes it, and then sets its cell, life and
 * graphic. Releasing one gives back its graphic and then the decorator itself. A decorator that
 * breaks only leaves the list: the caller receives it with its graphic still attached and not yet
 * pooled.
 */
#include "board/decorators/grid_decorators.h"

#include "board/grid/puzzle_grid_interface.h"
#include "board/tiles/tile_extensions.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

#include <cstdlib>

namespace varelon {

void PooledGridDecorator::SetGraphic(IGridDecoratorGraphic* newGraphic) {
    if (newGraphic) newGraphic->SetParent(*this);
    graphic = newGraphic;
}

bool BarrierDecorator::Break() {
    if (life == 0) return true;
    --life;
    return life == 0;
}

void BarrierDecorator::Cleanup() {
    pool.ReturnToPool(*this);
    graphic = nullptr;
}

bool FogDecorator::TestHit(Int2 cell) const {
    // Fog at (4, 2) covers (3, 2), (4, 2) and (5, 2).
    return cell.y == position.y && std::abs(cell.x - position.x) < 2;
}

void FogDecorator::SetGraphic(IGridDecoratorGraphic* newGraphic) {
    PooledGridDecorator::SetGraphic(newGraphic);
    if (!graphic || !graphic->HasFogPicture()) return;

    // The sides are read once, from the board as it stands now, so the position must already be
    // set.
    const bool left = TileExtensions::IsValid(grid.GetTileAtPoint(position + Int2{-1, 0}));
    const bool right = TileExtensions::IsValid(grid.GetTileAtPoint(position + Int2{1, 0}));
    graphic->SetFogSize(left && right ? 0 : !left && !right ? 1 : left ? 2 : 3);
}

bool FogDecorator::Break() {
    if (life == 0) return false;
    life = 0;
    return true;
}

void FogDecorator::Cleanup() {
    pool.ReturnToPool(*this);
}

GridDecorators::GridDecorators(const IPuzzleGrid& grid) : grid(grid) {}

GridDecorators::~GridDecorators() {
    for (const auto& decorator : made) {
        // `made` holds the listed and the idle ones alike, so this reaches both.
        decorator->EndLife();
    }
}

void GridDecorators::SetGraphicSupply(GraphicSupply supply) {
    graphics = std::move(supply);
}

IGridDecorator* GridDecorators::TakeDecorator(GridDecoratorType type) {
    // The last one returned comes out first. It still carries the cell and life of its former use,
    // so the caller must set them again.
    if (auto& free = idle[type]; !free.empty()) {
        IGridDecorator* decorator = free.back();
        free.pop_back();
        return decorator;
    }

    std::unique_ptr<IGridDecorator> decorator = CreateGridDecorator(type);
    if (!decorator) return nullptr;
    made.push_back(std::move(decorator));
    // The vector may move its unique pointers as it grows, but the decorators stay where they are,
    // so raw pointers to them remain good.
    return made.back().get();
}

std::unique_ptr<IGridDecorator> GridDecorators::CreateGridDecorator(GridDecoratorType type) {
    if (type == GridDecoratorType::Barrier) return std::make_unique<BarrierDecorator>(*this);
    if (type == GridDecoratorType::Fog) return std::make_unique<FogDecorator>(*this, grid);
    return nullptr;
}

void GridDecorators::ReturnToPool(IGridDecorator& decorator) {
    auto& free = idle[decorator.DecoratorType()];
    // A second return of the same decorator adds nothing; two entries would let one object be
    // handed out for two cells.
    if (std::ranges::find(free, &decorator) == free.end()) free.push_back(&decorator);
}

void GridDecorators::PopulateDecorators(const PuzzleBoard& board) {
    decorators.clear();
    for (const GridTileSlot& slot : board.data.initialSpawns) {
        if (slot.decorator.decoratorType == GridDecoratorType::None) continue;
        CreateDecorator(slot.x, slot.y, slot.decorator.decoratorType, slot.decorator.life);
    }
}

void GridDecorators::CreateDecorator(int x, int y, GridDecoratorType type, std::uint8_t life) {
    IGridDecorator* decorator = TakeDecorator(type);
    if (!decorator) {
        Log::Warning("[GridDecorators] No decorator of type {} at ({}, {}); it is left out.", EnumName(type),
                     x, y);
        return;
    }

    // The cell comes before the graphic, because fog looks at the tiles beside its cell when the
    // graphic is set.
    decorator->SetPosition({x, y});
    decorator->SetLife(life);
    // Without a supply this sets null, which also clears a graphic left over from the decorator's
    // former use.
    decorator->SetGraphic(graphics ? graphics() : nullptr);
    decorators.push_back(decorator);
}

void GridDecorators::AddDecorator(Int2 cell, GridDecoratorType type, std::uint8_t life) {
    if (type != GridDecoratorType::None) CreateDecorator(cell.x, cell.y, type, life);
}

int GridDecorators::CountDecoratorsOfType(GridDecoratorType type) const {
    return static_cast<int>(std::ranges::count_if(decorators, [type](const IGridDecorator* decorator) {
        return GridDecoratorExtensions::IsType(*decorator, type);
    }));
}

IGridDecorator* GridDecorators::GetGridDecorator(Int2 cell) const {
    const auto found = std::ranges::find_if(
        decorators, [cell](const IGridDecorator* decorator) { return decorator->TestHit(cell); });
    return found == decorators.end() ? nullptr : *found;
}

std::vector<IGridDecorator*> GridDecorators::BreakDecoratorAtPosition(Int2 cell,
                                                                      GridDecoratorType breakTypes) {
    std::vector<IGridDecorator*> hit;
    hit.reserve(4);
    // Going backwards, an erase shifts only entries already visited. The index is signed so that
    // it can reach -1 and end the loop, also when the list is empty.
    for (auto index = static_cast<std::ptrdiff_t>(decorators.size()) - 1; index >= 0; --index) {
        IGridDecorator* decorator = decorators[static_cast<std::size_t>(index)];
        // One that was already broken is dropped from the list without counting as hit.
        if (decorator->IsBroken()) {
            decorators.erase(decorators.begin() + index);
            continue;
        }
        if (!GridDecoratorExtensions::IsType(*decorator, breakTypes) || !decorator->TestHit(cell)) continue;

        decorator->Break();
        if (decorator->IsBroken()) decorators.erase(decorators.begin() + index);
        hit.push_back(decorator);
    }
    return hit;
}

void GridDecorators::Release(IGridDecorator& decorator) {
    // The graphic goes first, since a decorator's own cleanup may forget its pointer to it.
    if (IGridDecoratorGraphic* graphic = decorator.Graphic()) graphic->Cleanup();
    decorator.Cleanup();
}

void GridDecorators::RemoveDecoratorAtPosition(Int2 cell) {
    IGridDecorator* decorator = GetGridDecorator(cell);
    if (!decorator) return;
    Release(*decorator);
    std::erase(decorators, decorator);
}

void GridDecorators::CleanupDecorators() {
    for (IGridDecorator* decorator : decorators) {
        Release(*decorator);
    }
    decorators.clear();
}

} // namespace varelon
