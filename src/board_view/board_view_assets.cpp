/*
 * Hands the data types behind the board's look to `RegisterAsset` as template arguments, so a new
 * asset type for the board joins one of these three lists: graphics and faces, stage clips, or the
 * effect tables.
 */
#include "board_view/board_view_assets.h"

#include "board_view/effects/tile_break_settings.h"
#include "board_view/effects/tile_effect_tables.h"
#include "board_view/faces/expression.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "board_view/stage/playfield.h"
#include "board_view/vfx/vfx_player.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

void RegisterBoardViewAssets() {
    RegisterAsset<TileGraphicDatabase, VFXAsset, TileBreakSettings, Expression, GridTileset>();
    RegisterAsset<VideoData, PlayfieldStateInfo>();
    RegisterAsset<TileBreakVFX, TileBreakSFX, TileDragVFX, TileDecoratorAppearVFX, TileDecoratorBreakVFX,
                  GridDecoratorAppearVFX, GridDecoratorBreakVFX>();
}

} // namespace varelon
