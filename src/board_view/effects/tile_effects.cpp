/*
 * Turns board messages into particle effects and sounds by looking them up in tables that the art
 * theme supplies. Two independent services subscribe in Init, receive their tables with
 * ArtThemeChanged, and then handle events in much the same way: check that the table and any
 * needed object are present, ask for the closest entry, and play it. Until the tables arrive the
 * handlers do nothing. The services share no state, so an event can have a picture without a sound
 * or the reverse.
 */
#include "board_view/effects/tile_effects.h"

#include "board/breaking/tile_break_records.h"
#include "board/grid/puzzle_grid.h"
#include "board_view/effects/tile_effect_tables.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "content/art/puzzle_art_theme.h"
#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"

namespace varelon {
namespace {

constexpr Vec3 kToCentre{0.5f, 0.5f, 0};

// Adds half a cell on both axes so that effects sit in the middle of the cell: cell (3, 2) gives
// (3.5, 2.5).
Vec3 CentreOf(Int2 cell) {
    return Vec3(cell) + kToCentre;
}

// Handlers pass the lookup result here unchecked; an invalid group means there is no effect for
// the event, and nothing is played.
void PlayFound(const VFXGroup& group, Vec3 position) {
    if (group.IsValid()) VFXExtensions::Play(group, position);
}

} // namespace

// ---- Effects

void TileVFXSpawner::Init() {
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &TileVFXSpawner::ArtChanged);
    MessageCenter::AddListener<MessageID::SetBoonspark, std::shared_ptr<CharmData>>(*this,
                                                                                    &TileVFXSpawner::OnCharm);
    // The board is kept only for its width and height, which SpecialClear uses to find the end of
    // a line.
    MessageCenter::AddListener<MessageID::PuzzleGridReady>(
        *this, [this](const Handle<PuzzleGrid>& board) { grid = board; });
    MessageCenter::AddListener<MessageID::SpecialClear>(*this, &TileVFXSpawner::SpecialClear);
    MessageCenter::AddListener<MessageID::SpecialInteraction>(*this, &TileVFXSpawner::SpecialInteraction);
    MessageCenter::AddListener<MessageID::TileAppeared>(*this, &TileVFXSpawner::TileAppeared);
    MessageCenter::AddListener<MessageID::TileDamage, TileBreakData>(*this, &TileVFXSpawner::TileDamage);
    MessageCenter::AddListener<MessageID::TileDecoratorAppeared>(*this,
                                                                 &TileVFXSpawner::TileDecoratorAppeared);
    MessageCenter::AddListener<MessageID::TileDecoratorBroken>(*this, &TileVFXSpawner::TileDecoratorBroken);
    MessageCenter::AddListener<MessageID::GridDecoratorAppeared>(*this,
                                                                 &TileVFXSpawner::GridDecoratorAppeared);
    MessageCenter::AddListener<MessageID::GridDecoratorBroken>(*this, &TileVFXSpawner::GridDecoratorBroken);
    MessageCenter::AddListener<MessageID::DragBegin>(*this, &TileVFXSpawner::DragBegin);
}

void TileVFXSpawner::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    if (!theme) return;
    const ThemeInfo& info = theme->Object();
    // Filled only while empty, so that a table set earlier by OnCharm survives a theme message.
    // The tables below have no second source and are overwritten each time.
    if (!vfxTable) vfxTable = info.vfxTable.Get();
    vfxAppearTable = info.vfxAppearTable.Get();
    dragVfxTable = info.dragVfxTable.Get();
    tileDecoratorAppearVfxTable = info.tileDecoratorAppearVFXTable.Get();
    tileDecoratorBreakVfxTable = info.tileDecoratorBreakVfxTable.Get();
    gridDecoratorAppearVfxTable = info.gridDecoratorAppearVfxTable.Get();
    gridDecoratorBreakVfxTable = info.gridDecoratorBreakVfxTable.Get();
}

// A null charm empties the break table, which lets the next ArtChanged fill it from the theme.
// While it is empty, special clears, interactions, damage and drags show no effect.
void TileVFXSpawner::OnCharm(const std::shared_ptr<CharmData>& charm) {
    vfxTable = charm ? charm->BreakVFX.Get() : nullptr;
}

void TileVFXSpawner::SpecialClear(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!vfxTable || !tile) return;
    const Int2 cell = tile->Position();
    Vec3 point = CentreOf(cell);
    TileType breakType = tile->SpecialBreakType();

    // A single line clear sweeps from the far end of its line; crosses and doubled lines start at the tile.
    const bool staysAtTile = breakType == TileType::CrossClear ||
                             breakType == (TileType::ColumnClear | TileType::RowClear) ||
                             breakType == (TileType::Double | TileType::RowClear) ||
                             breakType == (TileType::Double | TileType::ColumnClear);
    // Break types combine as flags, so the equality tests below match only a pure line clear.
    // Other combinations reach the colour test or simply keep the tile's centre.
    if (!staysAtTile) {
        const auto* board = static_cast<const IPuzzleGrid*>(grid.Get());
        if (breakType == TileType::ColumnClear) {
            // A column clear keeps the column's middle and moves to the last row index: a tile at
            // (3, 2) on a board 9 high starts at (3.5, 8). Without a board it starts at the tile's
            // centre, (3.5, 2.5).
            point = {static_cast<float>(cell.x) + 0.5f,
                     board ? static_cast<float>(board->GridHeight() - 1) : point.y, 0};
        } else if (breakType == TileType::RowClear) {
            // The same along a row: the tile at (3, 2) on a board 7 wide starts at (6, 2.5).
            point = {board ? static_cast<float>(board->GridWidth() - 1) : point.x,
                     static_cast<float>(cell.y) + 0.5f, 0};
        } else if (HasAny(breakType, TileType::ColorClear)) {
            // A combination containing ColorClear is looked up as plain ColorClear, so ColorClear
            // with RowClear uses the colour clear's entry and stays at the tile's centre.
            breakType = TileType::ColorClear;
        }
    }
    PlayFound(vfxTable->GetClosestBreakTypeVFX(tile->Color(), breakType, 0), point);
}

void TileVFXSpawner::SpecialInteraction(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!vfxTable || !tile) return;
    PlayFound(vfxTable->GetClosestBreakTypeVFX(TileColor::None, TileType::SpecialTile, 0),
              CentreOf(tile->Position()));
}

// Uses the same fixed lookup as SpecialInteraction, but in the appear table, which a charm does
// not replace.
void TileVFXSpawner::TileAppeared(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!vfxAppearTable || !tile) return;
    PlayFound(vfxAppearTable->GetClosestBreakTypeVFX(TileColor::None, TileType::SpecialTile, 0),
              CentreOf(tile->Position()));
}

void TileVFXSpawner::TileDamage(const TileBreakData& record) {
    // Damage is heard while the tile still stands on its cell, so its effect is placed there.
    const IPuzzleTile* tile = record.targetTile.Get();
    if (!vfxTable || !tile) return;
    PlayFound(vfxTable->GetClosestBreakTypeVFX(record.TileColor, record.TileType, record.Life),
              CentreOf(tile->Position()));
}

void TileVFXSpawner::TileDecoratorAppeared(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!tileDecoratorAppearVfxTable || !tile || tile->DecoratorType() == TileDecoratorType::None) return;
    PlayFound(tileDecoratorAppearVfxTable->GetClosestVFX(tile->DecoratorType(), tile->TileLife()),
              CentreOf(tile->Position()));
}

// Type and life come from the record, so the choice of effect does not depend on what decorator
// the tile carries when the message is heard. The tile is still needed for its position.
void TileVFXSpawner::TileDecoratorBroken(const TileDecoratorBreakData& record) {
    const IPuzzleTile* tile = record.original.Get();
    if (!tileDecoratorBreakVfxTable || !tile || record.DecoratorType == TileDecoratorType::None) return;
    PlayFound(tileDecoratorBreakVfxTable->GetClosestVFX(record.DecoratorType, record.Life),
              CentreOf(tile->Position()));
}

void TileVFXSpawner::GridDecoratorAppeared(const Handle<IGridDecorator>& handle) {
    const IGridDecorator* decorator = handle.Get();
    if (!gridDecoratorAppearVfxTable || !decorator) return;
    PlayFound(gridDecoratorAppearVfxTable->GetClosestVFX(decorator->DecoratorType(), decorator->Life()),
              CentreOf(decorator->Position()));
}

void TileVFXSpawner::GridDecoratorBroken(const GridDecoratorBreakData& record) {
    const IGridDecorator* decorator = record.original.Get();
    // Without the decorator there is no position, so the picture is dropped;
    // TileSFX::GridDecoratorBroken needs no position and can still play its sound.
    if (!gridDecoratorBreakVfxTable || !decorator) return;
    PlayFound(gridDecoratorBreakVfxTable->GetClosestVFX(record.DecoratorType, record.Life),
              CentreOf(decorator->Position()));
}

void TileVFXSpawner::DragBegin(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    auto* graphic = PuzzleTileGraphic::Of(tile);
    if (!vfxTable || !dragVfxTable || !graphic) return;
    const VFXGroup group = dragVfxTable->GetClosestVFX(tile->Color(), tile->SpecialBreakType(), 0);
    // The graphic's node is the parent here, so the position passed is a half-cell offset from
    // that node and not a place on the board.
    if (group.IsValid()) VFXExtensions::PlayOnParent(group, graphic->GetNode(), kToCentre);
}

// ---- Sounds

void TileSFX::Init() {
    // SetBoonspark is not heard here, so a charm changes the break effects but leaves the sounds
    // to the theme.
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &TileSFX::ArtChanged);
    MessageCenter::AddListener<MessageID::SpecialClear>(*this, &TileSFX::SpecialClear);
    MessageCenter::AddListener<MessageID::TileDamage, TileBreakData>(*this, &TileSFX::TileDamage);
    MessageCenter::AddListener<MessageID::TileDecoratorAppeared>(*this, &TileSFX::TileDecoratorAppeared);
    MessageCenter::AddListener<MessageID::TileDecoratorBroken>(*this, &TileSFX::TileDecoratorBroken);
    MessageCenter::AddListener<MessageID::GridDecoratorAppeared>(*this, &TileSFX::GridDecoratorAppeared);
    MessageCenter::AddListener<MessageID::GridDecoratorBroken>(*this, &TileSFX::GridDecoratorBroken);
}

void TileSFX::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    if (!theme) return;
    sfxTable = theme->Object().sfxTable.Get();
    appearTable = theme->Object().sfxAppearTable.Get();
}

// Unlike the visual handler, this passes the break type unreduced and the tile's real life instead
// of 0, so a combined clear can have a sound of its own.
void TileSFX::SpecialClear(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!sfxTable || !tile) return;
    SoundGroupExtensions::PlaySoundGroup(
        sfxTable->GetClosestTileSFX(tile->Color(), tile->SpecialBreakType(), tile->TileLife()));
}

// The record holds all that the lookup needs, so the sound does not depend on the tile handle
// still resolving.
void TileSFX::TileDamage(const TileBreakData& record) {
    if (!sfxTable) return;
    SoundGroupExtensions::PlaySoundGroup(
        sfxTable->GetClosestTileSFX(record.TileColor, record.TileType, record.Life));
}

void TileSFX::TileDecoratorAppeared(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!appearTable || !tile) return;
    SoundGroupExtensions::PlaySoundGroup(
        appearTable->GetClosestDecoratorSFX(tile->DecoratorType(), tile->TileLife()));
}

void TileSFX::TileDecoratorBroken(const TileDecoratorBreakData& record) {
    if (!sfxTable) return;
    SoundGroupExtensions::PlaySoundGroup(sfxTable->GetClosestDecoratorSFX(record.DecoratorType, record.Life));
}

void TileSFX::GridDecoratorAppeared(const Handle<IGridDecorator>& handle) {
    const IGridDecorator* decorator = handle.Get();
    if (!appearTable || !decorator) return;
    SoundGroupExtensions::PlaySoundGroup(
        appearTable->GetClosestDecoratorSFX(decorator->DecoratorType(), decorator->Life()));
}

void TileSFX::GridDecoratorBroken(const GridDecoratorBreakData& record) {
    if (!sfxTable) return;
    SoundGroupExtensions::PlaySoundGroup(sfxTable->GetClosestDecoratorSFX(record.DecoratorType, record.Life));
}

} // namespace varelon
