/*
 * Gathers the pictures, templates and effect tables that make up a level's look and sound into one
 * described struct, and wraps it as an asset. Pictures and templates are held as references of
 * their own kinds, while the tileset and the tables are separate assets reached through typed
 * links.
 */
#pragma once

#include "content/assets/asset_data.h"
#include "content/assets/asset_link.h"
#include "content/localization/text_sprite_ref.h"
#include "platform/engine/templates.h"
#include "platform/library/color.h"
#include "platform/render/sprite.h"

namespace varelon {

// Declarations are enough here, since these classes serve only as type arguments of AssetLink.
class GridDecoratorAppearVFX;
class GridDecoratorBreakVFX;
class GridTileset;
class TileBreakSFX;
class TileBreakVFX;
class TileDecoratorAppearVFX;
class TileDecoratorBreakVFX;
class TileDragVFX;

struct ThemeInfo {
    SpriteRef portrait;
    SpriteRef banner;
    SpriteRef bannerBackground;

    TemplateRef puzzleHUD;
    TemplateRef gridBackground;
    TemplateRef playfieldBackground;
    AssetLink<GridTileset> gridTileset;
    Color gridTilesetColor;

    // The break and appear tables share one type, for sounds here and for tile effects below, so
    // the compiler won't notice if the two are swapped.
    AssetLink<TileBreakSFX> sfxTable;
    AssetLink<TileBreakSFX> sfxAppearTable;
    AssetLink<TileBreakVFX> vfxTable;
    AssetLink<TileBreakVFX> vfxAppearTable;
    AssetLink<TileDragVFX> dragVfxTable;
    AssetLink<TileDecoratorAppearVFX> tileDecoratorAppearVFXTable;
    AssetLink<TileDecoratorBreakVFX> tileDecoratorBreakVfxTable;
    AssetLink<GridDecoratorAppearVFX> gridDecoratorAppearVfxTable;
    AssetLink<GridDecoratorBreakVFX> gridDecoratorBreakVfxTable;

    /// The item that is brought down to the bottom row: on the board, and inside a text.
    SpriteRef itemTile;
    TextSpriteRef itemSprite;
};
// A new field must be added to this list too, or code that walks the description won't see it.
BOOST_DESCRIBE_STRUCT(ThemeInfo, (),
                      (portrait, banner, bannerBackground, puzzleHUD, gridBackground, playfieldBackground,
                       gridTileset, gridTilesetColor, sfxTable, sfxAppearTable, vfxTable, vfxAppearTable,
                       dragVfxTable, tileDecoratorAppearVFXTable, tileDecoratorBreakVfxTable,
                       gridDecoratorAppearVfxTable, gridDecoratorBreakVfxTable, itemTile, itemSprite))

/// How a level looks and sounds.
class PuzzleArtTheme final : public AssetData<ThemeInfo> {};
BOOST_DESCRIBE_STRUCT(PuzzleArtTheme, (AssetData<ThemeInfo>), ())

} // namespace varelon
