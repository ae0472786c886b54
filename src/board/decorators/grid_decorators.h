#pragma once

#include "board/decorators/grid_decorator.h"
#include "board/level/puzzle_board.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace varelon {

class IPuzzleGrid;
class GridDecorators;

/// What both kinds keep: the pool that they go back to, their cell, their life and the graphic showing them.
class PooledGridDecorator : public IGridDecorator {
public:
    PooledGridDecorator(GridDecorators& pool, std::uint8_t life) : pool(pool), life(life) {}

    Int2 Position() const override {
        return position;
    }
    std::uint8_t Life() const override {
        return life;
    }
    IGridDecoratorGraphic* Graphic() const override {
        return graphic;
    }
    void SetPosition(Int2 cell) override {
        position = cell;
    }
    void SetGraphic(IGridDecoratorGraphic* newGraphic) override;

protected:
    GridDecorators& pool;
    Int2 position;
    std::uint8_t life;
    IGridDecoratorGraphic* graphic = nullptr;
};

/// The glaze of a `Glaze` goal: it covers one cell and takes as many hits as its life.
class BarrierDecorator final : public PooledGridDecorator {
public:
    explicit BarrierDecorator(GridDecorators& pool) : PooledGridDecorator(pool, 0) {}

    GridDecoratorType DecoratorType() const override {
        return GridDecoratorType::Barrier;
    }
    bool TestHit(Int2 cell) const override {
        return cell == position;
    }
    void SetLife(std::uint8_t value) override {
        life = value;
    }
    bool Break() override;
    void Cleanup() override;
};

/// Fog spread by an enemy: three cells wide, gone at the first hit.
class FogDecorator final : public PooledGridDecorator {
public:
    FogDecorator(GridDecorators& pool, const IPuzzleGrid& grid) : PooledGridDecorator(pool, 1), grid(grid) {}

    GridDecoratorType DecoratorType() const override {
        return GridDecoratorType::Fog;
    }
    bool TestHit(Int2 cell) const override;
    /// Also tells the graphic which of its sides have tiles.
    void SetGraphic(IGridDecoratorGraphic* newGraphic) override;
    void SetLife(std::uint8_t) override {
        life = 1;
    }
    bool Break() override;
    void Cleanup() override;

private:
    const IPuzzleGrid& grid;
};

/// The board's grid decorators, in the order they were made, and the pool that they come from.
class GridDecorators {
public:
    using GraphicSupply = std::function<IGridDecoratorGraphic*()>;

    explicit GridDecorators(const IPuzzleGrid& grid);
    ~GridDecorators();
    GridDecorators(const GridDecorators&) = delete;
    GridDecorators& operator=(const GridDecorators&) = delete;

    void SetGraphicSupply(GraphicSupply supply);

    /// Replaces the list with the decorators of the level's authored cells.
    void PopulateDecorators(const PuzzleBoard& board);
    /// A type without a kind of its own is logged and skipped.
    void CreateDecorator(int x, int y, GridDecoratorType type, std::uint8_t life);
    /// As `CreateDecorator`, unless the type is `None`.
    void AddDecorator(Int2 cell, GridDecoratorType type, std::uint8_t life);

    int DecoratorCount() const {
        return static_cast<int>(decorators.size());
    }

    int CountDecoratorsOfType(GridDecoratorType type) const;
    /// The first that covers the cell, or none.
    IGridDecorator* GetGridDecorator(Int2 cell) const;
    /// Hits every decorator of those types that covers the cell, the latest first, and returns those hit.
    /// Broken ones leave the list.
    std::vector<IGridDecorator*> BreakDecoratorAtPosition(Int2 cell, GridDecoratorType breakTypes);
    void RemoveDecoratorAtPosition(Int2 cell);
    /// Gives back every decorator and its graphic, and empties the list.
    void CleanupDecorators();

    const std::vector<IGridDecorator*>& Decorators() const {
        return decorators;
    }

    void ReturnToPool(IGridDecorator& decorator);

private:
    IGridDecorator* TakeDecorator(GridDecoratorType type);
    /// A new decorator of the type; none for a type that has no class of its own.
    std::unique_ptr<IGridDecorator> CreateGridDecorator(GridDecoratorType type);
    void Release(IGridDecorator& decorator);

    const IPuzzleGrid& grid;
    GraphicSupply graphics;
    std::vector<IGridDecorator*> decorators;
    std::vector<std::unique_ptr<IGridDecorator>> made;
    std::map<GridDecoratorType, std::vector<IGridDecorator*>> idle;
};

} // namespace varelon
