/*
 * Formats a tile as its cell followed by its current value.
 */
#include "board/tiles/puzzle_tile.h"

#include <fmt/format.h>

namespace varelon {

std::string IPuzzleTile::ToString() const {
    return fmt::format("{0}: {1}", Position().ToString(), Clone().ToString());
}

} // namespace varelon
