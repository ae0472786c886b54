/*
 * Turns special tiles and swapped pairs of specials into break, projectile and transform requests.
 * `TryCombineSpecials` joins the two tiles' types into a key, looks up the pair's effect in a
 * table and calls it with both tiles. The effects choose which tile plays which part, then build
 * predicates over cells, colours or tile identity. Where an effect sends several requests, their
 * order matters: tiles are transformed before the break that is meant to clear them.
 * `HasSpecialCombination` reads the same table, so a swap can be tested without being carried out.
 */
#include "board/specials/special_clears.h"

#include "board/tiles/tile_extensions.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

#include <cstdlib>
#include <map>

namespace varelon {
namespace {

using TileExtensions::IsType;

void BreakCells(CellPredicate select, TileType type, Int2 origin) {
    TileBreakMessage::SendImmediate(std::move(select), type, origin.x, origin.y);
}

void BreakTilesWhere(TilePredicate select, TileType type) {
    // An origin of (-1, -1) means the break has no starting point from which to spread its delays.
    TileBreakMessage::SendImmediate(std::move(select), type, -1, -1);
}

bool HasColor(const IPuzzleTile& tile) {
    return tile.Color() != TileColor::None;
}

// Plain and special kinds: what the whole-board transforms turn.
constexpr auto kTransformable = TileType::Basic | TileType::SpecialTile;

TileData PlainTile(TileColor color) {
    return {color, TileType::Basic, TileDecoratorType::None, 1};
}

} // namespace

// The lambda keeps a copy of the row number, so the request does not depend on the tile that
// caused it. The column serves only as part of the origin.
void RowClears::RowClear(Int2 cell) {
    BreakCells([row = cell.y](Int2 other) { return other.y == row; }, TileType::RowClear, cell);
}

void RowClears::RowClear(IPuzzleTile&, IPuzzleTile& target) {
    RowClear(target.Position());
}

void ColumnClears::ColumnClear(Int2 cell) {
    BreakCells([column = cell.x](Int2 other) { return other.x == column; }, TileType::ColumnClear, cell);
}

void ColumnClears::ColumnClear(IPuzzleTile&, IPuzzleTile& target) {
    ColumnClear(target.Position());
}

CellPredicate CrossClears::TileCheck(int x, int y) {
    // Either coordinate is enough, so the cross spans the full row and column however long they
    // are.
    return [x, y](Int2 cell) { return cell.x == x || cell.y == y; };
}

void CrossClears::CrossClear(int x, int y) {
    BreakCells(TileCheck(x, y), TileType::CrossClear, {x, y});
}

void CrossClears::CrossClear(IPuzzleTile&, IPuzzleTile& target) {
    CrossClear(target.Position().x, target.Position().y);
}

CellPredicate BoxClears::TileCheck(Int2 centre, int distance) {
    return [centre, distance](Int2 cell) {
        // Both distances must be within the limit, which gives a square: distance 1 covers 3 by 3
        // cells and distance 2 covers 5 by 5. Distance 0 leaves only the centre.
        return std::abs(cell.x - centre.x) <= distance && std::abs(cell.y - centre.y) <= distance;
    };
}

void BoxClears::BoxClear(Int2 cell, int distance) {
    BreakCells(TileCheck(cell, distance), TileType::BoxClear, cell);
}

void BoxClears::BigBoxClear(IPuzzleTile&, IPuzzleTile& target) {
    // `Double` marks the larger blast in the break type, and the distance is fixed at 2, so 25
    // cells are selected before the board's edges cut any off.
    BreakCells(TileCheck(target.Position(), 2), TileType::Double | TileType::BoxClear, target.Position());
}

void BoxCrossClears::BoxCrossClear(Int2 centre, int distance) {
    BreakCells(
        [centre, distance](Int2 cell) {
            // With "or" in place of the box's "and", whole bands match. At distance 1 these are
            // three rows and three columns, so on a 9 by 9 board a centre away from the edges
            // selects 27 + 27 - 9 = 45 cells.
            return std::abs(cell.x - centre.x) <= distance || std::abs(cell.y - centre.y) <= distance;
        },
        TileType::CrossClear | TileType::BoxClear, centre);
}

void BoxCrossClears::BoxCrossClear(IPuzzleTile&, IPuzzleTile& target) {
    BoxCrossClear(target.Position(), 1);
}

void CustomClears::ClearAtPosition(Int2 cell) {
    BreakCells([cell](Int2 other) { return other == cell; }, TileType::Basic, Int2{-1, -1});
}

void CustomClears::ClearMultiple(std::vector<Int2> cells) {
    BreakCells(
        [cells = std::move(cells)](Int2 other) { return std::ranges::find(cells, other) != cells.end(); },
        TileType::Basic, Int2{-1, -1});
}

void CustomClears::ClearInRelativeSpace(IPuzzleTile&, IPuzzleTile& target, const std::vector<Int2>& offsets) {
    // The target's own cell is put in first, so an empty list of offsets still clears the target.
    std::vector<Int2> cells{target.Position()};
    for (const Int2 offset : offsets) {
        cells.push_back(target.Position() + offset);
    }
    ClearMultiple(std::move(cells));
}

void CustomClears::ClearTile(IPuzzleTile& tile) {
    // Compares addresses, so exactly one tile matches. The lambda holds a reference, so the tile
    // must outlive the request.
    BreakTilesWhere([&tile](const IPuzzleTile& other) { return &other == &tile; }, TileType::Basic);
}

void CustomClears::ClearTiles(std::set<const IPuzzleTile*> tiles) {
    // The set moves into the predicate, which then owns it; the tiles are only compared by address
    // and never read.
    BreakTilesWhere([tiles = std::move(tiles)](const IPuzzleTile& other) { return tiles.contains(&other); },
                    TileType::Basic);
}

void CustomClears::CustomClear(TilePredicate predicate) {
    BreakTilesWhere(std::move(predicate), TileType::Basic);
}

// Decides whether a colour clear reaches a tile. A `Dropstacle` is refused first, whatever its
// colour. A valid tile passes when it shares a colour with the mask, and a colourless tile passes
// only when the mask is exactly `AllColors`.
bool ColorClears::ColorRule(const IPuzzleTile& tile, TileColor color) {
    if (HasAny(tile.SpecialType(), TileType::Dropstacle)) return false;
    if (TileExtensions::IsValid(&tile) && HasAny(tile.Color(), color)) return true;
    return color == TileColor::AllColors && !HasColor(tile);
}

void ColorClears::ColorClear(TileColor color, IPuzzleTile& source) {
    TilePoofMessage::SendImmediate([color](const IPuzzleTile& tile) { return ColorRule(tile, color); },
                                   &source);
    // The source gets a break of its own, since it may be colourless or of another colour and so
    // not be among the tiles struck.
    CustomClears::ClearTile(source);
}

void ColorClears::ColorClear(IPuzzleTile& actor, IPuzzleTile& target) {
    // Whichever tile was dragged, the colour comes from the coloured one and the other is the
    // source. A colourless actor on a red tile clears red from the actor; a red actor on a
    // colourless target clears red from the target. When both have a colour, the actor's wins.
    if (HasColor(actor)) {
        ColorClear(actor.Color(), target);
    } else {
        ColorClear(target.Color(), actor);
    }
}

void ColorClears::AllClear(IPuzzleTile& actor, IPuzzleTile& target) {
    ColorClear(TileColor::All, IsType(actor, TileType::ColorClear) ? actor : target);
}

void AllClears::ClearAll(IPuzzleTile& actor, IPuzzleTile& target) {
    ColorClears::ColorClear(TileColor::AllColors, HasColor(actor) ? target : actor);
    // Both swapped tiles are broken by identity, so neither depends on passing the colour rule.
    CustomClears::ClearTile(actor);
    CustomClears::ClearTile(target);
}

void AllClears::TransformAll(IPuzzleTile& actor, IPuzzleTile& target) {
    // When both tiles are transforms, the actor's colour is used.
    const TileColor color = IsType(actor, TileType::Transform) ? actor.Color() : target.Color();
    // Named because it is needed twice: the transform takes a copy and the break uses it again. It
    // accepts plain tiles as well as specials, so a tile that the first request has made plain
    // still matches the second.
    const TilePredicate everything = [](const IPuzzleTile& tile) {
        return TileExtensions::IsValid(&tile) && IsType(tile, kTransformable);
    };
    TileTransformMessage::SendImmediate(PlainTile(color), everything);
    BreakTilesWhere(everything, TileType::Double | TileType::ColorClear);
}

void AllClears::TransformAllThenColorBreak(IPuzzleTile& actor, IPuzzleTile& target) {
    const TileColor color = IsType(actor, TileType::Transform) ? actor.Color() : target.Color();
    // The swapped pair is left as it is, because `ClearAll` still reads the actor's colour and
    // uses one of the two as the source of its projectiles.
    TileTransformMessage::SendImmediate(PlainTile(color), [&actor, &target](const IPuzzleTile& tile) {
        return &tile != &actor && &tile != &target && TileExtensions::IsValid(&tile) &&
               IsType(tile, kTransformable);
    });
    ClearAll(actor, target);
}

void TileTransforms::TransformAll(TileColor targetColor, TileColor newColor, TileType targetType) {
    // Removing the `Transform` flag keeps the transform kind itself from being copied onto other
    // tiles.
    const TileData data{newColor, targetType & ~TileType::Transform, TileDecoratorType::None, 1};
    TileTransformMessage::SendImmediate(
        data, [targetColor](const IPuzzleTile& tile) { return HasAny(tile.Color(), targetColor); });
}

void TileTransforms::TransformAllToRandom(TileColor targetColor, TileColor newColor, TileType types) {
    // Makes no choice here: a mask such as `ColumnClear | RowClear` is passed on whole as the new
    // tile's type.
    TransformAll(targetColor, newColor, types);
}

// Sorts the pair into the tile to copy and the transform, then turns every tile sharing the copied
// tile's colour into that kind. With a blue transform and a plain red tile, red tiles become plain
// blue ones; a colourless transform would leave them red.
void TileTransforms::MirraxTransformAll(IPuzzleTile& actor, IPuzzleTile& target) {
    const bool copyTarget = !IsType(target, TileType::Transform) && HasColor(target);
    IPuzzleTile& copied = copyTarget ? target : actor;
    IPuzzleTile& transform = copyTarget ? actor : target;

    const TileColor newColor = HasColor(transform) ? transform.Color() : copied.Color();
    const TileData data{newColor, copied.SpecialType() & ~TileType::Transform, TileDecoratorType::None, 1};
    // The old colour is read when the lambda is made, so the selection stays the same even if the
    // copied tile is itself changed by this request.
    TileTransformMessage::SendImmediate(
        data, [from = copied.Color()](const IPuzzleTile& tile) { return HasAny(tile.Color(), from); },
        &transform);

    transform.Invalidate();
    // The transform need not have the colour that was selected, so it is broken by identity.
    CustomClears::ClearTile(transform);
}

void TileTransforms::TransformRowOrColumnAndClear(IPuzzleTile& actor, IPuzzleTile& target) {
    // A target that is neither a transform nor a colour clear is the line tile, and the actor is
    // then taken as the special one.
    const bool targetActs = IsType(target, TileType::Transform) || IsType(target, TileType::ColorClear);
    IPuzzleTile& special = targetActs ? target : actor;
    IPuzzleTile& line = targetActs ? actor : target;

    // A blue transform with a green `RowClear` turns green tiles into blue line tiles, and the
    // break below then takes every blue tile, including those that were blue before. A colourless
    // special keeps the green and clears green.
    const TileColor color = HasColor(special) ? special.Color() : line.Color();
    TransformAllToRandom(line.Color(), color, TileType::ColumnClear | TileType::RowClear);

    special.Invalidate();
    CustomClears::CustomClear([color](const IPuzzleTile& tile) { return HasAny(tile.Color(), color); });
    CustomClears::ClearTile(special);
}

namespace {

// The colour or transform tile ends as `special`, the cross or box tile as `shape`.
void TransformShapes(IPuzzleTile& actor, IPuzzleTile& target, IPuzzleTile*& special, TileColor& color) {
    // A coloured target that is not a transform must be the shape, so the actor is the special
    // tile. In other cases the target is the special one.
    const bool exchange = !IsType(target, TileType::Transform) && HasColor(target);
    special = exchange ? &actor : &target;
    IPuzzleTile& shape = exchange ? target : actor;

    color = HasColor(*special) ? special->Color() : shape.Color();
    // The shape's own type is copied to all tiles sharing its colour, so several crosses or boxes
    // stand ready for the clear that the caller sends next.
    TileTransforms::TransformAll(shape.Color(), color, shape.SpecialType());
}

} // namespace

// Clears the colour with projectiles from the special tile, so `ColorRule` applies and a
// `Dropstacle` is passed over. `TransformAndClearAll` uses a plain break that tests the colour
// alone.
void TileTransforms::TransformAndClearColor(IPuzzleTile& actor, IPuzzleTile& target) {
    IPuzzleTile* special = nullptr;
    TileColor color = TileColor::None;
    TransformShapes(actor, target, special, color);

    special->Invalidate();
    ColorClears::ColorClear(color, *special);
    CustomClears::ClearTile(*special);
}

void TileTransforms::TransformAndClearAll(IPuzzleTile& actor, IPuzzleTile& target) {
    IPuzzleTile* special = nullptr;
    TileColor color = TileColor::None;
    TransformShapes(actor, target, special, color);

    special->Invalidate();
    CustomClears::CustomClear([color](const IPuzzleTile& tile) { return HasAny(tile.Color(), color); });
    CustomClears::ClearTile(*special);
}

namespace {

/// What one pair of specials does when swapped.
using TileCombination = void (*)(IPuzzleTile& actor, IPuzzleTile& target);

const std::map<TileType, TileCombination>& SpecialCombinations() {
    static const std::map<TileType, TileCombination> kTable = [] {
        // The key is the union of both types, so actor and target may come in either order and one
        // entry serves both. Two tiles of one kind give that kind's own value: a pair of
        // `RowClear` tiles is stored under `RowClear`.
        const auto key = [](TileType a, TileType b) { return a | b; };
        using enum TileType;
        return std::map<TileType, TileCombination>{
            {key(ColumnClear, ColumnClear), CrossClears::CrossClear},
            {key(RowClear, RowClear), CrossClears::CrossClear},
            {key(ColumnClear, RowClear), CrossClears::CrossClear},
            {key(CrossClear, CrossClear), CrossClears::CrossClear},
            {key(BoxClear, BoxClear), BoxClears::BigBoxClear},
            {key(BoxClear, ColumnClear), BoxCrossClears::BoxCrossClear},
            {key(BoxClear, RowClear), BoxCrossClears::BoxCrossClear},
            {key(ColorClear, ColorClear), AllClears::ClearAll},
            {key(ColorClear, Basic), ColorClears::ColorClear},
            {key(ColorClear, ColumnClear), TileTransforms::TransformRowOrColumnAndClear},
            {key(ColorClear, RowClear), TileTransforms::TransformRowOrColumnAndClear},
            {key(ColorClear, CrossClear), TileTransforms::TransformAndClearColor},
            {key(ColorClear, BoxClear), TileTransforms::TransformAndClearColor},
            {key(Transform, Transform), AllClears::TransformAll},
            {key(Transform, Basic), TileTransforms::MirraxTransformAll},
            {key(Transform, ColumnClear), TileTransforms::TransformRowOrColumnAndClear},
            {key(Transform, RowClear), TileTransforms::TransformRowOrColumnAndClear},
            {key(Transform, CrossClear), TileTransforms::TransformAndClearAll},
            {key(Transform, BoxClear), TileTransforms::TransformAndClearAll},
            {key(ColorClear, Transform), AllClears::TransformAllThenColorBreak},
        };
    }();
    return kTable;
}

// A transform tile swapped with a plain tile of its own colour does nothing special.
bool IsSameColorMirror(const IPuzzleTile& a, const IPuzzleTile& b) {
    const bool anyTransform = IsType(a, TileType::Transform) || IsType(b, TileType::Transform);
    const bool anyBasic = IsType(a, TileType::Basic) || IsType(b, TileType::Basic);
    return anyTransform && anyBasic && TileExtensions::IsColorMatch(a.Color(), b.Color());
}

} // namespace

bool SpecialTileMessages::HasSpecialCombination(const IPuzzleTile& a, const IPuzzleTile& b) {
    if (IsSameColorMirror(a, b)) return false;
    // The overload taking a key cannot see colours, so the same-colour exception holds only when
    // asked with two tiles.
    return HasSpecialCombination(a.SpecialType() | b.SpecialType());
}

bool SpecialTileMessages::HasSpecialCombination(TileType key) {
    return SpecialCombinations().contains(key);
}

void SpecialTileMessages::TryCombineSpecials(IPuzzleTile& actor, IPuzzleTile& target) {
    const bool anyTransform = IsType(actor, TileType::Transform) || IsType(target, TileType::Transform);
    const bool anyBasic = IsType(actor, TileType::Basic) || IsType(target, TileType::Basic);
    if (anyTransform && anyBasic && actor.Color() == target.Color()) return;

    const TileType key = actor.SpecialType() | target.SpecialType();
    const auto combination = SpecialCombinations().find(key);
    // Leaves before anything is changed, so a pair without an entry keeps its scores, validity and
    // break types.
    if (combination == SpecialCombinations().end()) return;

    // A recorded score that is not 0 comes before the match rules in `CalculateRawScore`, so it
    // has to be set before the combination sends its breaks.
    actor.SetTileScore(20);
    target.SetTileScore(20);
    actor.Invalidate();
    target.Invalidate();

    // The pair's effect is recorded on the actor alone; the target counts as an ordinary break.
    target.SetSpecialBreakType(TileType::Basic);
    TileType actorBreak = key;
    // The union hides that there were two of a kind, so `Double` records it: two `BoxClear` tiles
    // give `BoxClear | Double`. For a `ColorClear` with a plain tile, the line below removes
    // `Basic` and leaves `ColorClear`.
    if (actor.SpecialType() == target.SpecialType()) actorBreak |= TileType::Double;
    actor.SetSpecialBreakType(actorBreak & ~TileType::Basic);

    Log::Info("[SpecialClear] Clearing Special: {0} {1} + {2}", EnumName(actor.SpecialBreakType()),
              EnumName(target.Color()), EnumName(actor.Color()));
    // Runs last, because the requests it sends are delivered at once and the scores and break
    // types must already be in place.
    combination->second(actor, target);
}

} // namespace varelon
