#pragma once

#include "platform/di/service.h"
#include "platform/library/handle.h"

#include <memory>

namespace varelon {

class CharmData;
class GridDecoratorAppearVFX;
class GridDecoratorBreakVFX;
class IGridDecorator;
class PuzzleArtTheme;
class PuzzleGrid;
class TileBreakSFX;
class TileBreakVFX;
class TileDecoratorAppearVFX;
class TileDecoratorBreakVFX;
class TileDragVFX;
class TileHandle;
struct GridDecoratorBreakData;
struct TileBreakData;
struct TileDecoratorBreakData;

/// Picks the effect of what happens to a tile or a decorator from the art theme's tables; the break table
/// may come from the level's charm instead, and then it wins over the theme's.
class TileVFXSpawner final : public Service {
public:
    void SpecialClear(const TileHandle& tile);
    void SpecialInteraction(const TileHandle& tile);
    void TileAppeared(const TileHandle& tile);
    void TileDamage(const TileBreakData& record);
    void TileDecoratorAppeared(const TileHandle& tile);
    void TileDecoratorBroken(const TileDecoratorBreakData& record);
    void GridDecoratorAppeared(const Handle<IGridDecorator>& decorator);
    void GridDecoratorBroken(const GridDecoratorBreakData& record);
    void DragBegin(const TileHandle& tile);

private:
    void Init() override;
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    void OnCharm(const std::shared_ptr<CharmData>& charm);

    std::shared_ptr<TileBreakVFX> vfxTable;
    std::shared_ptr<TileBreakVFX> vfxAppearTable;
    std::shared_ptr<TileDragVFX> dragVfxTable;
    std::shared_ptr<TileDecoratorAppearVFX> tileDecoratorAppearVfxTable;
    std::shared_ptr<TileDecoratorBreakVFX> tileDecoratorBreakVfxTable;
    std::shared_ptr<GridDecoratorAppearVFX> gridDecoratorAppearVfxTable;
    std::shared_ptr<GridDecoratorBreakVFX> gridDecoratorBreakVfxTable;
    Handle<PuzzleGrid> grid;
};

/// Picks the sound of what happens to a tile or a decorator from the art theme's tables.
class TileSFX final : public Service {
public:
    void SpecialClear(const TileHandle& tile);
    void TileDamage(const TileBreakData& record);
    void TileDecoratorAppeared(const TileHandle& tile);
    void TileDecoratorBroken(const TileDecoratorBreakData& record);
    void GridDecoratorAppeared(const Handle<IGridDecorator>& decorator);
    void GridDecoratorBroken(const GridDecoratorBreakData& record);

private:
    void Init() override;
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);

    std::shared_ptr<TileBreakSFX> sfxTable;
    std::shared_ptr<TileBreakSFX> appearTable;
};

} // namespace varelon
