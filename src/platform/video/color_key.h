#pragma once

#include "platform/library/color.h"

#include <boost/describe/class.hpp>

namespace varelon {

class PixelImage;

/// The plain background that a clip was made on.
struct ColorKey {
    Color color = Color::Hex(0x00ff00);
    /// How far a pixel may be from that colour, as a distance in red, green and blue, and still be
    /// background.
    float tolerance = 0.15f;
};
BOOST_DESCRIBE_STRUCT(ColorKey, (), (color, tolerance))

/// Makes the background transparent. Pixels at its edge lose their share of its colour, so that a figure has
/// no fringe; similar colours within the figure are left alone.
void RemoveBackground(PixelImage& image, const ColorKey& key);

} // namespace varelon
