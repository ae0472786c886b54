#pragma once

#include "platform/library/flags.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>

namespace varelon {

/// What kind of tile a cell holds, as flags. A tile has one kind; a match or a request may hold several.
/// `CollectItem`, `IceCream` and `Homework` share the `SpecialVariant` bit with one another, so a test for
/// one of them is an equality, never a shared bit.
enum class TileType : std::uint16_t {
    Empty = 0,
    Basic = 1,
    ColumnClear = 2,
    RowClear = 4,
    CrossClear = 8,
    BoxClear = 16,
    ColorClear = 32,
    Transform = 64,
    SpecialTile = 126,
    PlateObstacle = 128,
    TrashObstacle = 256,
    Multiplier = 512,
    Dropstacle = 1024,
    Double = 16384,
    SpecialVariant = 32768,
    IceCream = 32896,
    Homework = 33280,
    CollectItem = 33792,
    Any = 65535,
};
BOOST_DESCRIBE_ENUM(TileType, Empty, Basic, ColumnClear, RowClear, CrossClear, BoxClear, ColorClear,
                    Transform, SpecialTile, PlateObstacle, TrashObstacle, Multiplier, Dropstacle, Double,
                    SpecialVariant, IceCream, Homework, CollectItem, Any)

template <>
inline constexpr bool kIsFlags<TileType> = true;

/// Every named kind, in ascending order: the order in which kinds are walked.
inline constexpr std::array<TileType, 19> kAllTileTypes = {
    TileType::Empty,         TileType::Basic,         TileType::ColumnClear,
    TileType::RowClear,      TileType::CrossClear,    TileType::BoxClear,
    TileType::ColorClear,    TileType::Transform,     TileType::SpecialTile,
    TileType::PlateObstacle, TileType::TrashObstacle, TileType::Multiplier,
    TileType::Dropstacle,    TileType::Double,        TileType::SpecialVariant,
    TileType::IceCream,      TileType::Homework,      TileType::CollectItem,
    TileType::Any,
};

/// What sits on a tile and must be broken away first.
enum class TileDecoratorType : std::uint8_t {
    None = 0,
    Jail = 1,
    SpecialVariant = 16,
    Lockbox = 17,
    Any = 31,
};
BOOST_DESCRIBE_ENUM(TileDecoratorType, None, Jail, SpecialVariant, Lockbox, Any)

template <>
inline constexpr bool kIsFlags<TileDecoratorType> = true;

/// What lies on a cell, whatever tile passes through it.
enum class GridDecoratorType : std::uint8_t {
    None = 0,
    Barrier = 1,
    Fog = 2,
    Any = 255,
};
BOOST_DESCRIBE_ENUM(GridDecoratorType, None, Barrier, Fog, Any)

template <>
inline constexpr bool kIsFlags<GridDecoratorType> = true;

} // namespace varelon
