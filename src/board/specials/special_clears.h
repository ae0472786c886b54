#pragma once

#include "board/requests/tile_requests.h"

#include <set>
#include <vector>

// The clear patterns that specials, combinations and powers ask the board for. Each sends one request with
// immediate delivery; the forms that take (actor, target) centre on the target, the swap's destination.

namespace varelon {

namespace RowClears {
void RowClear(Int2 cell);
void RowClear(IPuzzleTile& actor, IPuzzleTile& target);
} // namespace RowClears

namespace ColumnClears {
void ColumnClear(Int2 cell);
void ColumnClear(IPuzzleTile& actor, IPuzzleTile& target);
} // namespace ColumnClears

namespace CrossClears {
void CrossClear(int x, int y);
void CrossClear(IPuzzleTile& actor, IPuzzleTile& target);
CellPredicate TileCheck(int x, int y);
} // namespace CrossClears

namespace BoxClears {
/// The cells within `distance` of the cell in both column and row.
void BoxClear(Int2 cell, int distance);
/// 5 × 5 around the target.
void BigBoxClear(IPuzzleTile& actor, IPuzzleTile& target);
CellPredicate TileCheck(Int2 cell, int distance);
} // namespace BoxClears

namespace BoxCrossClears {
/// The rows and columns within `distance` of the cell.
void BoxCrossClear(Int2 cell, int distance);
void BoxCrossClear(IPuzzleTile& actor, IPuzzleTile& target);
} // namespace BoxCrossClears

namespace CustomClears {
void ClearAtPosition(Int2 cell);
void ClearMultiple(std::vector<Int2> cells);
void ClearInRelativeSpace(IPuzzleTile& source, IPuzzleTile& target, const std::vector<Int2>& offsets);
void ClearTile(IPuzzleTile& tile);
void ClearTiles(std::set<const IPuzzleTile*> tiles);
void CustomClear(TilePredicate predicate);
} // namespace CustomClears

namespace ColorClears {
/// Strikes every tile of the colour (but drop items) from the source, then clears the source.
void ColorClear(TileColor color, IPuzzleTile& source);
void ColorClear(IPuzzleTile& actor, IPuzzleTile& target);
void AllClear(IPuzzleTile& actor, IPuzzleTile& target);
/// Whether a colour clear of that colour takes the tile.
bool ColorRule(const IPuzzleTile& tile, TileColor color);
} // namespace ColorClears

namespace AllClears {
void ClearAll(IPuzzleTile& actor, IPuzzleTile& target);
void TransformAll(IPuzzleTile& actor, IPuzzleTile& target);
void TransformAllThenColorBreak(IPuzzleTile& actor, IPuzzleTile& target);
} // namespace AllClears

namespace TileTransforms {
void TransformAll(TileColor targetColor, TileColor newColor, TileType targetType);
/// `types` may hold several specials: each tile gets one of them at random.
void TransformAllToRandom(TileColor targetColor, TileColor newColor, TileType types);
void MirraxTransformAll(IPuzzleTile& actor, IPuzzleTile& target);
void TransformRowOrColumnAndClear(IPuzzleTile& actor, IPuzzleTile& target);
void TransformAndClearColor(IPuzzleTile& actor, IPuzzleTile& target);
void TransformAndClearAll(IPuzzleTile& actor, IPuzzleTile& target);
} // namespace TileTransforms

/// What a swap of two specials does: one entry for each pair that combines, keyed by the OR of their kinds.
namespace SpecialTileMessages {

/// Whether the two would combine when swapped.
bool HasSpecialCombination(const IPuzzleTile& a, const IPuzzleTile& b);
bool HasSpecialCombination(TileType key);
/// Called on the tile that the player moved, with the one it was exchanged with.
void TryCombineSpecials(IPuzzleTile& actor, IPuzzleTile& target);

} // namespace SpecialTileMessages

} // namespace varelon
