#pragma once

#include "board/tiles/puzzle_tile.h"

namespace varelon {

class IPuzzleGrid;
class TilePool;

/// What every pooled tile keeps: the pool it goes back to, its board generation and its cell.
class PooledPuzzleTile : public IPuzzleTile {
public:
    explicit PooledPuzzleTile(TilePool& pool) : tilePool(pool) {}

    std::uint32_t Generation() const override {
        return generation;
    }
    void SetGeneration(std::uint32_t value) override {
        generation = value;
    }
    Int2 Position() const override {
        return position;
    }
    void SetPosition(Int2 cell) override {
        position = cell;
    }

protected:
    /// Gives the tile back to its pool under a new reuse stamp.
    void ReturnToPool();

private:
    TilePool& tilePool;
    std::uint32_t generation = 0;
    Int2 position;
};

/// A pooled tile that may carry a decorator and is shown by a graphic.
class DecoratedPuzzleTile : public PooledPuzzleTile {
public:
    using PooledPuzzleTile::PooledPuzzleTile;

    ITileDecorator* Decorator() const override {
        return decorator;
    }
    TileDecoratorType DecoratorType() const override {
        return decoratorType;
    }
    ITileGraphic* TileGraphic() const override {
        return graphic;
    }
    void Decorate(ITileDecorator* newDecorator) override;
    /// The decorator decides: a tile without one moves and swaps freely.
    bool Static() const override;
    bool CanSwap() const override;

protected:
    ITileDecorator* decorator = nullptr;
    TileDecoratorType decoratorType = TileDecoratorType::None;
    ITileGraphic* graphic = nullptr;
};

/// A plain coloured tile, and the base of the specials and drop items. A decorator decides whether it may
/// move; its score is the best that it was given.
class BasicPuzzleTile : public DecoratedPuzzleTile {
public:
    using DecoratedPuzzleTile::DecoratedPuzzleTile;

    TileColor Color() const override {
        return color;
    }
    TileType SpecialType() const override {
        return TileType::Basic;
    }
    TileDecoratorType ValidDecorators() const override {
        return TileDecoratorType::Any;
    }
    TileType SpecialBreakType() const override {
        return specialBreakType;
    }
    std::uint32_t ScoreValue() const override {
        return scoreValue;
    }
    std::uint8_t TileLife() const override {
        return tileLife;
    }
    bool IsBroken() const override {
        return broken;
    }
    bool IsEmpty() const override {
        return false;
    }
    bool IsTileValid() const override {
        return tileValid;
    }

    void Init(const TileData& data) override;
    void SetTileGraphic(ITileGraphic* newGraphic) override;
    void Cleanup() override;
    bool Break(const TileMatch& match) override;
    void Swap(IPuzzleTile& target) override;
    void Invalidate() override {
        tileValid = false;
    }
    void SetTileScore(std::uint32_t score) override;
    void SetSpecialBreakType(TileType type) override {
        specialBreakType = type;
    }
    void SetBroken(bool value) override {
        broken = value;
    }
    TileData Clone() const override;

protected:
    /// What a special does when it breaks while still valid.
    virtual void BreakEffect(const TileMatch&) {}

    TileColor color = TileColor::None;

private:
    bool broken = false;
    std::uint32_t scoreValue = 0;
    std::uint8_t tileLife = 0;
    bool tileValid = true;
    TileType specialBreakType = TileType::Empty;
};

/// Clears its column.
class ColumnClear final : public BasicPuzzleTile {
public:
    using BasicPuzzleTile::BasicPuzzleTile;
    TileType SpecialType() const override {
        return TileType::ColumnClear;
    }

protected:
    void BreakEffect(const TileMatch& match) override;
};

/// Clears its row.
class RowClear final : public BasicPuzzleTile {
public:
    using BasicPuzzleTile::BasicPuzzleTile;
    TileType SpecialType() const override {
        return TileType::RowClear;
    }

protected:
    void BreakEffect(const TileMatch& match) override;
};

/// Clears its row and its column.
class CrossClear final : public BasicPuzzleTile {
public:
    using BasicPuzzleTile::BasicPuzzleTile;
    TileType SpecialType() const override {
        return TileType::CrossClear;
    }

protected:
    void BreakEffect(const TileMatch& match) override;
};

/// Clears the 3 × 3 box around it.
class BoxClear final : public BasicPuzzleTile {
public:
    using BasicPuzzleTile::BasicPuzzleTile;
    TileType SpecialType() const override {
        return TileType::BoxClear;
    }

protected:
    void BreakEffect(const TileMatch& match) override;
};

/// Has no colour of its own. Swapped with a tile, it clears that tile's colour; broken by a clear, it clears
/// the colour of the match that reached it, or of a random plain tile when that match has none.
class ColorClear final : public BasicPuzzleTile {
public:
    ColorClear(TilePool& pool, IPuzzleGrid& grid) : BasicPuzzleTile(pool), grid(grid) {}
    TileType SpecialType() const override {
        return TileType::ColorClear;
    }
    TileColor Color() const override {
        return TileColor::None;
    }

protected:
    void BreakEffect(const TileMatch& match) override;

private:
    IPuzzleGrid& grid;
};

/// Turns every tile of another colour into its own.
class MirraxTile final : public BasicPuzzleTile {
public:
    MirraxTile(TilePool& pool, IPuzzleGrid& grid) : BasicPuzzleTile(pool), grid(grid) {}
    TileType SpecialType() const override {
        return TileType::Transform;
    }

protected:
    void BreakEffect(const TileMatch& match) override;

private:
    IPuzzleGrid& grid;
};

/// A drop item: matches and clears pass over it; it leaves the board only from the bottom row.
class Dropstacle : public BasicPuzzleTile {
public:
    using BasicPuzzleTile::BasicPuzzleTile;
    TileType SpecialType() const override {
        return TileType::Dropstacle;
    }
    TileColor Color() const override {
        return TileColor::None;
    }
    std::uint32_t ScoreValue() const override {
        return 100;
    }
    TileType SpecialBreakType() const override {
        return SpecialType();
    }
    bool Break(const TileMatch& match) override;
};

/// The drop item of an `ItemDrop` goal.
class ItemTile final : public Dropstacle {
public:
    using Dropstacle::Dropstacle;
    TileType SpecialType() const override {
        return TileType::CollectItem;
    }
};

/// An obstacle of several layers, broken by matches next to it. It never moves.
class PlateObstacleTile : public DecoratedPuzzleTile {
public:
    using DecoratedPuzzleTile::DecoratedPuzzleTile;

    TileColor Color() const override {
        return TileColor::Obstacle;
    }
    TileType SpecialType() const override {
        return TileType::PlateObstacle;
    }
    TileDecoratorType ValidDecorators() const override {
        return TileDecoratorType::None;
    }
    TileType SpecialBreakType() const override {
        return SpecialType();
    }
    std::uint32_t ScoreValue() const override {
        return 30;
    }
    std::uint8_t TileLife() const override {
        return tileLife;
    }
    bool Static() const override {
        return true;
    }
    bool IsBroken() const override {
        return tileLife == 0;
    }
    bool IsEmpty() const override {
        return false;
    }
    bool IsTileValid() const override {
        return true;
    }

    void Init(const TileData& data) override {
        tileLife = data.tileLife;
    }
    void SetTileGraphic(ITileGraphic* newGraphic) override;
    void Cleanup() override;
    bool Break(const TileMatch& match) override;
    bool CanSwap() const override {
        return false;
    }
    void Swap(IPuzzleTile&) override {}
    void Invalidate() override {}
    void SetTileScore(std::uint32_t) override {}
    void SetSpecialBreakType(TileType) override {}
    void SetBroken(bool value) override {
        if (value) tileLife = 0;
    }
    TileData Clone() const override;

protected:
    std::uint8_t tileLife = 0;
};

/// The plate of an `IceCream` goal.
class IceCreamTile final : public PlateObstacleTile {
public:
    using PlateObstacleTile::PlateObstacleTile;
    TileType SpecialType() const override {
        return TileType::IceCream;
    }
};

/// A plate that spreads to its neighbours between turns.
class MultiplierTile : public PlateObstacleTile {
public:
    using PlateObstacleTile::PlateObstacleTile;
    TileType SpecialType() const override {
        return TileType::Multiplier;
    }
};

/// The spreading plate of a `Homework` goal.
class HomeworkTile final : public MultiplierTile {
public:
    using MultiplierTile::MultiplierTile;
    TileType SpecialType() const override {
        return TileType::Homework;
    }
};

/// Rubbish of one layer. It moves like a plain tile unless a decorator holds it.
class TrashTile final : public PlateObstacleTile {
public:
    using PlateObstacleTile::PlateObstacleTile;
    TileType SpecialType() const override {
        return TileType::TrashObstacle;
    }
    TileDecoratorType ValidDecorators() const override {
        return TileDecoratorType::Any;
    }
    bool Static() const override {
        return DecoratedPuzzleTile::Static();
    }
    bool CanSwap() const override {
        return DecoratedPuzzleTile::CanSwap();
    }
    void Init(const TileData&) override {
        tileLife = 1;
    }
};

/// Marks a cell outside the board's shape. Tiles fall through it; nothing breaks it.
class EmptyTile final : public PooledPuzzleTile {
public:
    using PooledPuzzleTile::PooledPuzzleTile;

    TileColor Color() const override {
        return TileColor::None;
    }
    TileType SpecialType() const override {
        return TileType::Empty;
    }
    ITileDecorator* Decorator() const override {
        return nullptr;
    }
    TileDecoratorType DecoratorType() const override {
        return TileDecoratorType::None;
    }
    TileDecoratorType ValidDecorators() const override {
        return TileDecoratorType::None;
    }
    ITileGraphic* TileGraphic() const override {
        return nullptr;
    }
    TileType SpecialBreakType() const override {
        return TileType::Empty;
    }
    std::uint32_t ScoreValue() const override {
        return 0;
    }
    std::uint8_t TileLife() const override {
        return 0;
    }
    bool Static() const override {
        return false;
    }
    bool IsBroken() const override {
        return false;
    }
    bool IsEmpty() const override {
        return true;
    }
    bool IsTileValid() const override {
        return true;
    }

    void Init(const TileData&) override {}
    void Decorate(ITileDecorator*) override {}
    void SetTileGraphic(ITileGraphic*) override {}
    void Cleanup() override {
        ReturnToPool();
    }
    void SetPosition(Int2) override {}
    bool Break(const TileMatch&) override {
        return false;
    }
    bool CanSwap() const override {
        return false;
    }
    void Swap(IPuzzleTile&) override {}
    void Invalidate() override {}
    void SetTileScore(std::uint32_t) override {}
    void SetSpecialBreakType(TileType) override {}
    void SetBroken(bool) override {}
    TileData Clone() const override {
        return {};
    }
};

/// Holds its tile in place until its life is used up. Its life is the tile's, from the level.
class JailTile : public ITileDecorator {
public:
    explicit JailTile(TilePool& pool) : pool(pool) {}

    TileDecoratorType Type() const override {
        return TileDecoratorType::Jail;
    }
    IPuzzleTile* Parent() const override {
        return parent;
    }
    std::uint8_t Life() const override {
        return life;
    }
    bool Static() const override {
        return true;
    }
    bool IsBroken() const override {
        return life == 0;
    }
    void SetParent(IPuzzleTile* newParent) override;
    bool Break(const TileMatch& match) override;
    bool CanSwap() const override {
        return false;
    }

private:
    TilePool& pool;
    IPuzzleTile* parent = nullptr;
    std::uint8_t life = 0;
};

/// The jail of a `Jailbreak` goal.
class LockboxTile final : public JailTile {
public:
    using JailTile::JailTile;
    TileDecoratorType Type() const override {
        return TileDecoratorType::Lockbox;
    }
};

} // namespace varelon
