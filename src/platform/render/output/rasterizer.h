#pragma once

#include "platform/render/output/frame.h"

namespace varelon {

/// Paints a frame without a graphics card, by the rules of one: filtered, and with no gap or overlap between
/// neighbouring triangles. SDL's own software renderer does neither. The picture is given the frame's size.
void Rasterize(const Frame& frame, PixelImage& picture);

} // namespace varelon
