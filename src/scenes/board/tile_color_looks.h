#pragma once

#include "content/tile_color.h"
#include "platform/library/color.h"

#include <array>

namespace varelon {

/// How one tile colour looks away from its tile art. Its name picks its art, templates and icons.
struct TileColorLook {
    TileColor color;
    const char* name;
    /// The sparks of its specials, its bursts and the charges that fly from its tiles.
    Color spark;
    /// A charm of this colour on the board's bar: its ring, and its count over the ring.
    Color charmBar;
    Color charmText;
};

/// The six colours that tiles come in.
inline constexpr std::array kTileColorLooks = {
    TileColorLook{TileColor::Red, "red", Color::Hex(0xff5a72), Color::Hex(0xff4a64), Color::Hex(0xffd0d6)},
    TileColorLook{TileColor::Black, "black", Color::Hex(0x8b95d8), Color::Hex(0x8b95d8),
                  Color::Hex(0xdde1ff)},
    TileColorLook{TileColor::Green, "green", Color::Hex(0x6fe05a), Color::Hex(0x5fd64a),
                  Color::Hex(0xd6ffcc)},
    TileColorLook{TileColor::Purple, "purple", Color::Hex(0xc07dff), Color::Hex(0xc07dff),
                  Color::Hex(0xf0deff)},
    TileColorLook{TileColor::Orange, "orange", Color::Hex(0xffa23a), Color::Hex(0xffa23a),
                  Color::Hex(0xffe6c8)},
    TileColorLook{TileColor::Yellow, "yellow", Color::Hex(0xffe14a), Color::Hex(0xffd83a),
                  Color::Hex(0xfff4c0)},
};

} // namespace varelon
