#pragma once

#include "board/tiles/tile_type.h"
#include "board_view/vfx/vfx_group.h"
#include "content/audio/sound_group.h"
#include "content/tile_color.h"
#include "platform/engine/bundles/asset.h"
#include "platform/engine/templates.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The tables that pick the effect and the sound of what happens to a tile or a decorator. Rows are searched
// in order, from exact rows to looser ones, so that a few general rows cover every case and exact rows win.
namespace varelon {

struct TileBreakVFXRow {
    std::string name;
    varelon::TileColor TileColor = TileColor::None;
    TileType BreakType = TileType::Empty;
    std::uint8_t life = 0;
    VFXGroup vfxGroup;
};
BOOST_DESCRIBE_STRUCT(TileBreakVFXRow, (), (name, TileColor, BreakType, life, vfxGroup))

struct TileSFXRow {
    std::string name;
    varelon::TileColor TileColor = TileColor::None;
    TileType BreakType = TileType::Empty;
    std::uint8_t life = 0;
    SoundGroup sfxGroup;
};
BOOST_DESCRIBE_STRUCT(TileSFXRow, (), (name, TileColor, BreakType, life, sfxGroup))

struct TileDecoratorSFXRow {
    std::string name;
    TileDecoratorType DecoratorType = TileDecoratorType::None;
    std::uint8_t life = 0;
    SoundGroup sfxGroup;
};
BOOST_DESCRIBE_STRUCT(TileDecoratorSFXRow, (), (name, DecoratorType, life, sfxGroup))

struct GridDecoratorSFXRow {
    std::string name;
    GridDecoratorType DecoratorType = GridDecoratorType::None;
    std::uint8_t life = 0;
    SoundGroup sfxGroup;
};
BOOST_DESCRIBE_STRUCT(GridDecoratorSFXRow, (), (name, DecoratorType, life, sfxGroup))

struct TileDragVFXRow {
    varelon::TileColor TileColor = TileColor::None;
    TileType BreakType = TileType::Empty;
    std::uint8_t life = 0;
    VFXGroup vfxGroup;
};
BOOST_DESCRIBE_STRUCT(TileDragVFXRow, (), (TileColor, BreakType, life, vfxGroup))

struct TileDecoratorVFXRow {
    TileDecoratorType TileType = TileDecoratorType::None;
    std::uint8_t life = 0;
    VFXGroup vfxGroup;
};
BOOST_DESCRIBE_STRUCT(TileDecoratorVFXRow, (), (TileType, life, vfxGroup))

struct GridDecoratorVFXRow {
    GridDecoratorType GridType = GridDecoratorType::None;
    std::uint8_t life = 0;
    VFXGroup vfxGroup;
};
BOOST_DESCRIBE_STRUCT(GridDecoratorVFXRow, (), (GridType, life, vfxGroup))

/// Break effects by colour, break type and life. A life without a row of its own falls back on life 0.
class TileBreakVFX final : public Asset {
public:
    VFXGroup GetClosestBreakTypeVFX(TileColor color, TileType breakType, std::uint8_t life) const;

    std::vector<TileBreakVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(TileBreakVFX, (Asset), (data))

/// Break sounds by colour, break type and exact life, and decorator sounds by type and life.
class TileBreakSFX final : public Asset {
public:
    SoundGroup GetClosestTileSFX(TileColor color, TileType breakType, std::uint8_t life) const;
    SoundGroup GetClosestDecoratorSFX(TileDecoratorType type, std::uint8_t life) const;
    SoundGroup GetClosestDecoratorSFX(GridDecoratorType type, std::uint8_t life) const;

    std::vector<TileSFXRow> tileEffects;
    std::vector<TileDecoratorSFXRow> decoratorEffects;
    std::vector<GridDecoratorSFXRow> gridDecoratorEffects;
};
BOOST_DESCRIBE_STRUCT(TileBreakSFX, (Asset), (tileEffects, decoratorEffects, gridDecoratorEffects))

/// The trail of a dragged tile.
class TileDragVFX final : public Asset {
public:
    VFXGroup GetClosestVFX(TileColor color, TileType breakType, std::uint8_t life) const;

    std::vector<TileDragVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(TileDragVFX, (Asset), (data))

/// Effects of tile decorators, by type and life: the exact row, then one that shares a type bit.
class TileDecoratorAppearVFX final : public Asset {
public:
    VFXGroup GetClosestVFX(TileDecoratorType decoratorType, std::uint8_t life) const;

    std::vector<TileDecoratorVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(TileDecoratorAppearVFX, (Asset), (data))

class TileDecoratorBreakVFX final : public Asset {
public:
    VFXGroup GetClosestVFX(TileDecoratorType decoratorType, std::uint8_t life) const;

    std::vector<TileDecoratorVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(TileDecoratorBreakVFX, (Asset), (data))

class GridDecoratorAppearVFX final : public Asset {
public:
    VFXGroup GetClosestVFX(GridDecoratorType decoratorType, std::uint8_t life) const;

    std::vector<GridDecoratorVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(GridDecoratorAppearVFX, (Asset), (data))

class GridDecoratorBreakVFX final : public Asset {
public:
    VFXGroup GetClosestVFX(GridDecoratorType decoratorType, std::uint8_t life) const;

    std::vector<GridDecoratorVFXRow> data;
};
BOOST_DESCRIBE_STRUCT(GridDecoratorBreakVFX, (Asset), (data))

/// A grid of cells of a board background: 16 pieces by which neighbours are on the board (up 1, down 2, left
/// 4, right 8) and one for a cell off the board.
class GridTileset final : public Asset {
public:
    std::vector<TemplateRef> backgroundTiles;
};
BOOST_DESCRIBE_STRUCT(GridTileset, (Asset), (backgroundTiles))

} // namespace varelon
