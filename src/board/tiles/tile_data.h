#pragma once

#include "board/tiles/tile_type.h"
#include "content/tile_color.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

/// The value of one tile: what a live tile is made from, and what it can be turned back into.
///
/// Its 32-bit form is the tile's id (colour in bits 24-31, kind in 8-23, decorator in 3-7, life in 0-2): the
/// graphic database looks tiles up by it, and two values are equal when their ids are, so decorators above 31
/// and lives above 7 do not tell values apart.
struct TileData {
    constexpr TileData() = default;
    constexpr TileData(TileColor color, TileType type, TileDecoratorType decorator, std::uint8_t life)
        : tileColor(color), specialType(type), decorator(decorator), tileLife(life) {}
    /// From a 32-bit id.
    explicit constexpr TileData(std::uint32_t id)
        : tileColor(static_cast<TileColor>(id >> 24)),
          specialType(static_cast<TileType>((id >> 8) & 0xFFFF)),
          decorator(static_cast<TileDecoratorType>((id >> 3) & 31)),
          tileLife(static_cast<std::uint8_t>(id & 7)) {}

    static constexpr TileData GetData(TileColor color, TileType type, TileDecoratorType decorator,
                                      std::uint8_t life) {
        return {color, type, decorator, life};
    }

    /// The 32-bit id.
    constexpr std::uint32_t PackTileData() const {
        return (std::uint32_t{ToUnderlying(tileColor)} << 24) |
               (std::uint32_t{ToUnderlying(specialType)} << 8) |
               ((std::uint32_t{ToUnderlying(decorator)} & 31) << 3) | (std::uint32_t{tileLife} & 7);
    }

    /// The 64-bit form in which the value travels: colour in bits 0-7, kind in 16-31, decorator in 32-39 and
    /// life in 40-47.
    constexpr std::uint64_t Packed64() const {
        return std::uint64_t{ToUnderlying(tileColor)} | (std::uint64_t{ToUnderlying(specialType)} << 16) |
               (std::uint64_t{ToUnderlying(decorator)} << 32) | (std::uint64_t{tileLife} << 40);
    }

    constexpr std::uint32_t GetHashCode() const {
        return PackTileData();
    }

    /// "(Red, Basic, None)": colour, kind and decorator by name; the life is not shown.
    std::string ToString() const;

    friend constexpr bool operator==(const TileData& a, const TileData& b) {
        return a.PackTileData() == b.PackTileData();
    }

    TileColor tileColor = TileColor::None;
    TileType specialType = TileType::Empty;
    TileDecoratorType decorator = TileDecoratorType::None;
    /// Of the tile's decorator where it has one, else of the tile itself.
    std::uint8_t tileLife = 0;
};
BOOST_DESCRIBE_STRUCT(TileData, (), (tileColor, specialType, decorator, tileLife))

/// One entry of a spawn list.
struct WeightedTileData {
    WeightedTileData() = default;
    WeightedTileData(TileData data, float weight) : tileData(data), weight(weight) {}
    /// Of weight 1.
    explicit WeightedTileData(std::uint32_t id) : tileData(id) {}

    friend bool operator==(const WeightedTileData&, const WeightedTileData&) = default;

    TileData tileData;
    float weight = 1;
};
BOOST_DESCRIBE_STRUCT(WeightedTileData, (), (tileData, weight))

/// The six plain tiles of life 1, in the colour order Red, Black, Green, Purple, Orange, Yellow.
namespace TileSets {

inline constexpr std::array<std::uint32_t, 6> BasicTileIDs = {0x01000101, 0x02000101, 0x04000101,
                                                              0x08000101, 0x10000101, 0x20000101};

inline constexpr std::array<TileData, 6> BasicTileData = {
    TileData(BasicTileIDs[0]), TileData(BasicTileIDs[1]), TileData(BasicTileIDs[2]),
    TileData(BasicTileIDs[3]), TileData(BasicTileIDs[4]), TileData(BasicTileIDs[5])};

} // namespace TileSets

namespace TileListUtilities {

/// A new list of the six plain tiles, each of weight 1: the spawn list of a level that names none.
std::vector<WeightedTileData> GetDefaultTileList();

} // namespace TileListUtilities

} // namespace varelon
