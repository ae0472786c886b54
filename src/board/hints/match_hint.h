#pragma once

#include "board/tiles/tile_match.h"

#include <cstdint>

namespace varelon {

/// One move that the player could make. To play it, swap `swapTarget` (the origin) with `swapDestination`.
struct MatchHint {
    /// For a pattern move, the cell that the moving tile enters; for a special pair, the first special.
    Int2 swapTarget;
    /// For a pattern move, the moving tile's cell; for a special pair, the neighbouring special.
    Int2 swapDestination;
    /// The tiles it would match, in their present cells: the moving tile (or the first special) first.
    TileMatch potentialMatch;
    /// Larger is better.
    std::int32_t MatchValue = 0;
    /// A pair of specials that combine.
    bool IsSpecial = false;
};

} // namespace varelon
