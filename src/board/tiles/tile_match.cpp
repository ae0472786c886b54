/*
 * Builds a match from a set of tiles and answers questions about it. The main constructor derives
 * colour, kinds, shape and origin from the tiles; the single-tile constructor and `MergeWith` both
 * go through it, so these values are worked out in one place. Tiles are compared by address, so
 * two matches share a tile only if both hold the same object.
 */
#include "board/tiles/tile_match.h"

#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace varelon {

TileMatch::TileMatch(std::vector<IPuzzleTile*> tiles, int xOrigin, int yOrigin, TileType breakOriginType,
                     float breakDelay)
    : breakOriginType(breakOriginType), Tiles(std::move(tiles)), breakDelay(breakDelay) {
    Int2 low{INT_MAX, INT_MAX};
    Int2 high{INT_MIN, INT_MIN};
    // `Tiles` is read here because the parameter has been moved from.
    for (const IPuzzleTile* tile : Tiles) {
        matchColor |= tile->Color();
        matchTypes |= tile->SpecialType();
        low = Int2::Min(low, tile->Position());
        high = Int2::Max(high, tile->Position());
    }

    if (!Tiles.empty()) {
        // Tiles from (2,3) to (4,3) differ only in x and give 1, `Horizontal`; an L shape gives 3,
        // `Multi`, and one tile gives 0.
        const int shape = (low.x != high.x ? 1 : 0) | (low.y != high.y ? 2 : 0);
        direction = static_cast<Direction>(shape);
    }

    if (xOrigin >= 0 && yOrigin >= 0) {
        origin = {xOrigin, yOrigin};
    } else if (!Tiles.empty()) {
        // The division drops the half: columns 2 to 5 give 3. Without tiles the origin keeps its
        // default.
        origin = {(low.x + high.x) / 2, (low.y + high.y) / 2};
    }
}

TileMatch::TileMatch(IPuzzleTile& tile, Int2 origin, TileType breakOriginType, float breakDelay)
    : TileMatch(std::vector<IPuzzleTile*>{&tile}, origin.x, origin.y, breakOriginType, breakDelay) {}

bool TileMatch::Overlaps(const TileMatch& other) const {
    return std::ranges::any_of(Tiles, [&other](const IPuzzleTile* tile) { return other.Contains(tile); });
}

TileMatch TileMatch::MergeWith(const TileMatch& other) const {
    std::vector<IPuzzleTile*> merged = Tiles;
    for (IPuzzleTile* tile : other.Tiles) {
        if (!Contains(tile)) merged.push_back(tile);
    }
    // The negative origin asks for a new centre; the origin kinds and delays of both matches are
    // dropped.
    return {std::move(merged), -1, -1, TileType::Basic, 0};
}

bool TileMatch::ContainsPoint(Int2 cell) const {
    return std::ranges::any_of(Tiles, [cell](const IPuzzleTile* tile) { return tile->Position() == cell; });
}

bool TileMatch::Contains(const IPuzzleTile* tile) const {
    return std::ranges::find(Tiles, tile) != Tiles.end();
}

bool TileMatch::Contains(const TileMatch& other) const {
    if (other.Count() > Count()) return false;
    const auto shared =
        std::ranges::count_if(Tiles, [&other](const IPuzzleTile* tile) { return other.Contains(tile); });
    // Holds as long as neither match lists a tile twice. An empty `other` counts as contained, 0
    // being equal to 0.
    return shared == other.Count();
}

// Null for a match without tiles.
IPuzzleTile* TileMatch::GetYoungest() const {
    IPuzzleTile* youngest = nullptr;
    for (IPuzzleTile* tile : Tiles) {
        if (!youngest || tile->Generation() > youngest->Generation()) youngest = tile;
    }
    return youngest;
}

bool TileMatch::IsDirection(Direction dir) const {
    // A `Multi` match passes for `Horizontal`, as 3 & 1 is 1, and `None` passes for every shape.
    return (ToUnderlying(direction) & ToUnderlying(dir)) == ToUnderlying(dir);
}

bool TileMatch::HasDirection(Direction dir) const {
    return (ToUnderlying(direction) & ToUnderlying(dir)) != 0;
}

std::string TileMatch::ToString() const {
    return fmt::format("[TileMatch] {0} tiles in {1} direction", Count(), EnumName(direction));
}

} // namespace varelon
