/*
 * Carries out what happens when tiles are decorated, hit, scored and recycled. A hit on a coloured
 * tile marks it broken and, while it is valid, runs its break effect, which records the break type
 * and asks the board for further clears. Plates and jails count down a life instead. Cleanup
 * returns a tile to its pool, and Init must run before its next use.
 */
#include "board/tiles/puzzle_tiles.h"

#include "board/grid/puzzle_grid_interface.h"
#include "board/specials/special_clears.h"
#include "board/tiles/tile_match.h"
#include "board/tiles/tile_pool.h"
#include "platform/library/log.h"

namespace varelon {

void PooledPuzzleTile::ReturnToPool() {
    tilePool.ReturnToPool(*this);
    NextReuse();
}

void DecoratedPuzzleTile::Decorate(ITileDecorator* newDecorator) {
    // The decorator copies the tile's life here, so Init has to come first.
    if (newDecorator) newDecorator->SetParent(this);
    decoratorType = newDecorator ? newDecorator->Type() : TileDecoratorType::None;
    decorator = newDecorator;
}

bool DecoratedPuzzleTile::Static() const {
    return decorator && decorator->Static();
}

bool DecoratedPuzzleTile::CanSwap() const {
    return !decorator || decorator->CanSwap();
}

void BasicPuzzleTile::Init(const TileData& data) {
    if (data.tileColor == TileColor::Obstacle) Log::Warning("Spawning an invalid tile: {0}", data.ToString());
    color = data.tileColor;
    tileLife = data.tileLife;
    specialBreakType = data.specialType;
}

void BasicPuzzleTile::SetTileGraphic(ITileGraphic* newGraphic) {
    if (newGraphic) {
        if (newGraphic->Parent()) Log::Error("Attempting to kidnap another tile's graphic!");
        newGraphic->SetParent(*this);
    }
    graphic = newGraphic;
}

// Colour and life keep their old values until the next Init overwrites them.
void BasicPuzzleTile::Cleanup() {
    ReturnToPool();
    decorator = nullptr;
    graphic = nullptr;
    broken = false;
    tileValid = true;
    decoratorType = TileDecoratorType::None;
    specialBreakType = TileType::Empty;
    scoreValue = 0;
}

bool BasicPuzzleTile::Break(const TileMatch& match) {
    // Set before the effect, whose clear request is delivered at once and can reach this tile's
    // own cell.
    broken = true;
    if (tileValid) BreakEffect(match);
    return true;
}

void BasicPuzzleTile::Swap(IPuzzleTile& target) {
    SpecialTileMessages::TryCombineSpecials(*this, target);
}

void BasicPuzzleTile::SetTileScore(std::uint32_t score) {
    // With 60 held, 40 is ignored and 90 is stored; 0 passes the check and resets.
    if (score != 0 && score <= scoreValue) return;
    scoreValue = score;
    if (graphic) graphic->SetScoreValue(score);
}

TileData BasicPuzzleTile::Clone() const {
    // A jail of life 3 hit once gives 2 here, while tileLife stays 3.
    const std::uint8_t life = decorator ? decorator->Life() : tileLife;
    return {Color(), SpecialType(), decoratorType, life};
}

void ColumnClear::BreakEffect(const TileMatch&) {
    SetSpecialBreakType(TileType::ColumnClear);
    ColumnClears::ColumnClear(Position());
}

void RowClear::BreakEffect(const TileMatch&) {
    SetSpecialBreakType(TileType::RowClear);
    RowClears::RowClear(Position());
}

void CrossClear::BreakEffect(const TileMatch&) {
    SetSpecialBreakType(TileType::CrossClear);
    CrossClears::CrossClear(Position().x, Position().y);
}

void BoxClear::BreakEffect(const TileMatch&) {
    SetSpecialBreakType(TileType::BoxClear);
    BoxClears::BoxClear(Position(), 1);
}

void ColorClear::BreakEffect(const TileMatch& match) {
    SetSpecialBreakType(TileType::ColorClear);
    // The colour clear ends by clearing its source, so a still valid tile would fire again.
    Invalidate();

    // Broken by a clear rather than a swap, it clears the colour that reached it.
    TileColor target = match.matchColor & TileColor::AllColors;
    // If the board has no plain tile either, the special breaks without a clear.
    if (target == TileColor::None) {
        if (const IPuzzleTile* any = grid.GetRandomBasicTile()) target = any->Color();
    }
    if (target != TileColor::None) ColorClears::ColorClear(target, *this);
}

void MirraxTile::BreakEffect(const TileMatch&) {
    SetSpecialBreakType(TileType::Transform);
    Invalidate();
    // Colours are single bits, so the XOR removes this tile's own and leaves the others as
    // candidates; with none found, nothing is transformed.
    if (IPuzzleTile* other = grid.GetRandomTileOfColor(Color() ^ TileColor::AllColors)) {
        TileTransforms::MirraxTransformAll(*this, *other);
    }
}

bool Dropstacle::Break(const TileMatch&) {
    // Hits are refused until Invalidate has been called on the item.
    if (IsTileValid()) return false;
    SetBroken(true);
    return true;
}

void PlateObstacleTile::SetTileGraphic(ITileGraphic* newGraphic) {
    if (newGraphic) newGraphic->SetParent(*this);
    graphic = newGraphic;
}

void PlateObstacleTile::Cleanup() {
    ReturnToPool();
    graphic = nullptr;
}

bool PlateObstacleTile::Break(const TileMatch&) {
    // IsBroken reads this count: a plate of life 2 is broken by its second hit.
    --tileLife;
    return true;
}

TileData PlateObstacleTile::Clone() const {
    return {TileColor::Obstacle, SpecialType(), decoratorType, tileLife};
}

void JailTile::SetParent(IPuzzleTile* newParent) {
    parent = newParent;
    if (newParent) life = newParent->TileLife();
}

bool JailTile::Break(const TileMatch&) {
    const std::uint8_t before = life;
    --life;
    // The last hit detaches both sides before pooling, so the tile no longer points at a decorator
    // that may be reused.
    if (before == 1) {
        IPuzzleTile* freed = parent;
        parent = nullptr;
        if (freed) freed->Decorate(nullptr);
        pool.ReturnToPool(*this);
    }
    return true;
}

} // namespace varelon
