#pragma once

#include "platform/library/flags.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

/// A tile has one colour, as has the affinity of a charm or a hero; a match may have several.
enum class TileColor : std::uint8_t {
    None = 0,
    Red = 1,
    Black = 2,
    Green = 4,
    Purple = 8,
    Orange = 16,
    Yellow = 32,
    AllColors = 63,
    Obstacle = 128,
    All = 255,
};
BOOST_DESCRIBE_ENUM(TileColor, None, Red, Black, Green, Purple, Orange, Yellow, AllColors, Obstacle, All)

template <>
inline constexpr bool kIsFlags<TileColor> = true;

} // namespace varelon
