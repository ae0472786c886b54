/*
 * Turns matches into hits on the grid, fires the specials among them, and finds the best swap of
 * two specials. An effect is a BreakResult, a test for tiles with an action on them, which a table
 * picks by the type bits of two tiles and ExecuteSpecialBreak runs over the grid. In a step,
 * ResolveBreaks comes first and returns a BreakResolution; BreakObstacles then adds to its broken
 * tiles, and ResolveTransformations puts down the new specials it recorded. These methods share
 * nothing but the grid and that resolution. The search for a double special changes no tile.
 */
#include "simulator/rules/simulation_breaker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace varelon {

namespace {

void Hit(SimulatedTile& tile) {
    if (tile.tileLife == 0) return;
    tile.Break();
}

BreakResult AreaEffect(BreakResult::Predicate covers) {
    return {std::move(covers), Hit};
}

using Builder = BreakResult (*)(const SimulatedTile& actor, const SimulatedTile& target);

// Like the other builders, captures a copy of what it needs from the actor: ResolveBreaks runs the
// effect after the tile it was built from has gone out of scope.
BreakResult ColumnClear(const SimulatedTile& actor, const SimulatedTile&) {
    return AreaEffect([x = actor.position.x](const SimulatedTile& tile) { return tile.position.x == x; });
}

BreakResult RowClear(const SimulatedTile& actor, const SimulatedTile&) {
    return AreaEffect([y = actor.position.y](const SimulatedTile& tile) { return tile.position.y == y; });
}

BreakResult CrossClear(const SimulatedTile& actor, const SimulatedTile&) {
    return AreaEffect([at = actor.position](const SimulatedTile& tile) {
        return tile.position.x == at.x || tile.position.y == at.y;
    });
}

BreakResult BigBoxClear(const SimulatedTile& actor, const SimulatedTile&) {
    return AreaEffect([at = actor.position](const SimulatedTile& tile) {
        return std::abs(tile.position.x - at.x) <= 2 && std::abs(tile.position.y - at.y) <= 2;
    });
}

BreakResult BoxCrossClear(const SimulatedTile& actor, const SimulatedTile&) {
    return AreaEffect([at = actor.position](const SimulatedTile& tile) {
        // Either distance is enough, which gives three whole columns and three whole rows. Around
        // (4, 4), the tile at (5, 0) is covered and the one at (6, 6) is not.
        return std::abs(tile.position.x - at.x) <= 1 || std::abs(tile.position.y - at.y) <= 1;
    });
}

BreakResult ClearAll(const SimulatedTile&, const SimulatedTile&) {
    return AreaEffect([](const SimulatedTile&) { return true; });
}

BreakResult ColorClear(const SimulatedTile& actor, const SimulatedTile& target) {
    const TileColor color = actor.color() != TileColor::None ? actor.color() : target.color();
    return AreaEffect([color](const SimulatedTile& tile) { return Matches(tile.color(), color); });
}

// A transform takes its colour from the pair's coloured tile that is not the transform itself.
const SimulatedTile& TransformSource(const SimulatedTile& actor, const SimulatedTile& target) {
    const bool actorIsTransform = HasAny(actor.type(), TileType::Transform);
    return actorIsTransform || actor.color() == TileColor::None ? target : actor;
}

// The source is copied, as the action may rewrite the very tile it came from while others still
// wait for its colour. The higher type and decorator win: a source of type 2 turns a tile of type
// 1 into 2 but leaves one of type 4 as 4. The tile keeps its life, so `thenHit` counts against
// what it had.
BreakResult Transforming(const SimulatedTile& actor, const SimulatedTile& target, bool thenHit) {
    const TileData source = TransformSource(actor, target).tileData;
    return {[color = source.tileColor](const SimulatedTile& tile) { return Matches(tile.color(), color); },
            [source, thenHit](SimulatedTile& tile) {
                const TileType type = std::max(source.specialType, tile.type());
                const TileDecoratorType decorator = std::max(source.decorator, tile.decoratorType());
                tile.Transform({source.tileColor, type, decorator, tile.tileLife});
                if (thenHit) Hit(tile);
            }};
}

BreakResult TransformAll(const SimulatedTile& actor, const SimulatedTile& target) {
    return Transforming(actor, target, false);
}

BreakResult TransformAndClearAll(const SimulatedTile& actor, const SimulatedTile& target) {
    return Transforming(actor, target, true);
}

// Keys are the type bits of both tiles joined by OR: 2 with 4 gives 6, a cross, in either order.
// Two tiles of one type give the same key as one alone, so a pair of 2s clears a single column.
const std::unordered_map<std::uint16_t, Builder>& ResultActions() {
    static const std::unordered_map<std::uint16_t, Builder> kActions = {
        {2, ColumnClear},
        {4, RowClear},
        {6, CrossClear},
        {8, CrossClear},
        {16, BigBoxClear},
        {18, BoxCrossClear},
        {20, BoxCrossClear},
        {32, ClearAll},
        {33, ColorClear},
        {34, TransformAndClearAll},
        {36, TransformAndClearAll},
        {40, TransformAndClearAll},
        {48, TransformAndClearAll},
        {64, TransformAll},
        {65, TransformAll},
        {66, TransformAndClearAll},
        {68, TransformAndClearAll},
        {72, TransformAndClearAll},
        {80, TransformAndClearAll},
        {96, TransformAll},
    };
    return kActions;
}

// ResolveBreaks writes tiles back even at zero life; the life test keeps later steps from acting
// on them.
bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

// The special that a match of four or more leaves on its first tile.
std::optional<TileData> SpecialOfMatch(const Match& match) {
    const SimulatedTile& first = match.tiles.front();
    switch (match.tiles.size()) {
    case 0:
    case 1:
    case 2:
    case 3:
        return std::nullopt;
    case 4: {
        // The matcher lists a run in order along its line, so the second tile shows the direction:
        // (3, 2) then (3, 3) share x, and leave a column clear.
        const bool vertical = match.tiles[1].position.x == first.position.x;
        return TileData(first.color(), vertical ? TileType::ColumnClear : TileType::RowClear,
                        first.decoratorType(), 1);
    }
    // The count decides, not the shape: two crossing runs of three that merge into five tiles
    // count as five in a row do.
    case 5:
        return TileData(TileColor::None, TileType::ColorClear, TileDecoratorType::None, 1);
    default:
        return TileData(first.color(), TileType::Transform, TileDecoratorType::None, 1);
    }
}

} // namespace

// The order of the two does not change the lookup, but the builder receives them as given and may
// prefer one's colour.
BreakResult SpecialBreakResults::GetSpecialBreak(const SimulatedTile& actor, const SimulatedTile& target) {
    const auto key = static_cast<std::uint16_t>(ToUnderlying(actor.type()) | ToUnderlying(target.type()));
    const auto& actions = ResultActions();
    const auto found = actions.find(key);
    return found == actions.end() ? BreakResult::None() : found->second(actor, target);
}

BreakResolution SimulationBreaker::ExecuteSpecialBreak(const BreakResult& effect, SimulatedGrid& grid) const {
    TileSet hit;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            SimulatedTile& tile = grid.At(x, y);
            if (!IsLive(tile) || hit.Contains(tile) || !effect.TestTile(tile)) continue;
            effect.TakeAction(tile);
            // Added whatever the action did: a tile that was only transformed, or that has life
            // left, is listed as broken too.
            hit.Add(tile);
        }
    }
    BreakResolution resolution;
    resolution.brokenTiles = hit.ToArray();
    // Present but empty, so that BreakObstacles accepts the resolution and finds no match to look
    // beside.
    resolution.brokenMatches.emplace();
    return resolution;
}

BreakResolution SimulationBreaker::ResolveBreaks(const std::vector<Match>& matches,
                                                 SimulatedGrid& grid) const {
    TileSet hit;
    std::vector<BreakResult> effects;
    std::vector<MatchTransform> transforms;

    for (const Match& match : matches) {
        for (const SimulatedTile& copy : match.tiles) {
            if (hit.Contains(copy)) continue;
            SimulatedTile broken = copy;
            broken.Break();
            // The match's copy replaces the cell, so the matches must come from the grid as it
            // stands now. This is also why effects wait: one fired here could break a tile of a
            // later match, whose older copy would then overwrite it.
            grid.At(broken.position) = broken;
            hit.Add(broken);
            // A special that survives the hit does not fire.
            if (broken.tileLife != 0) continue;
            BreakResult effect = SpecialBreakResults::GetSpecialBreak(broken, broken);
            if (effect.IsValid()) effects.push_back(std::move(effect));
        }
    }

    for (const Match& match : matches) {
        const std::optional<TileData> special = SpecialOfMatch(match);
        if (!special) continue;
        const SimulatedTile& first = match.tiles.front();
        // Only recorded here: on the grid already, the new special would be live and the effects
        // below could break it.
        transforms.push_back({first, SimulatedTile(*special, first.position)});
    }

    for (const BreakResult& effect : effects) {
        // Each call starts with an empty set, so a tile with life left can be hit again by every
        // effect that covers it.
        for (const SimulatedTile& tile : ExecuteSpecialBreak(effect, grid).brokenTiles)
            hit.Add(tile);
    }

    BreakResolution resolution;
    resolution.brokenTiles = hit.ToArray();
    resolution.brokenMatches = matches;
    resolution.transformedTiles = std::move(transforms);
    return resolution;
}

void SimulationBreaker::BreakObstacles(BreakResolution& resolution, SimulatedGrid& grid) const {
    if (!resolution.brokenMatches) return;
    constexpr std::array<Int2, 4> kSides{Int2{1, 0}, Int2{-1, 0}, Int2{0, -1}, Int2{0, 1}};
    // Starts from what the step has hit so far, so an obstacle reached by an effect, or beside two
    // matched tiles, takes no second hit.
    TileSet hit(resolution.brokenTiles);
    for (const Match& match : *resolution.brokenMatches) {
        // Leaves out the single-tile matches that the matcher makes for drops.
        if (match.tiles.size() < 3) continue;
        for (const SimulatedTile& tile : match.tiles) {
            for (const Int2 side : kSides) {
                const Int2 cell = tile.position + side;
                if (!SimulationExtensions::ContainsPoint(grid, cell)) continue;
                SimulatedTile& neighbour = grid.At(cell);
                // An obstacle that is already broken is not hit, nor counted, once more.
                if (!IsLive(neighbour) || !Matches(neighbour.color(), TileColor::Obstacle)) continue;
                if (hit.Contains(neighbour)) continue;
                neighbour.Break();
                hit.Add(neighbour);
            }
        }
    }
    resolution.brokenTiles = hit.ToArray();
}

void SimulationTransformer::ResolveTransformations(const BreakResolution& resolution,
                                                   SimulatedGrid& grid) const {
    if (!resolution.transformedTiles) return;
    for (const MatchTransform& transform : *resolution.transformedTiles) {
        grid.At(transform.newTile.position) = transform.newTile;
    }
}

std::optional<Hint> SimulationSpecialSwaps::GetDoubleSpecialHint(const SimulatedGrid& grid) {
    constexpr std::array<Int2, 4> kAdjacency{Int2{-1, 0}, Int2{1, 0}, Int2{0, 1}, Int2{0, -1}};
    const auto qualifies = [](const SimulatedTile& tile) {
        return IsLive(tile) && HasAny(tile.type(), TileType::SpecialTile) &&
               tile.decoratorType() == TileDecoratorType::None;
    };

    doubleSpecials.clear();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (!qualifies(tile)) continue;
            // The worth of a pair grows with the earlier pairs of the same cell.
            int value = ToUnderlying(tile.type());
            for (const Int2 side : kAdjacency) {
                const Int2 cell = tile.position + side;
                if (!SimulationExtensions::ContainsPoint(grid, cell) || !qualifies(grid.At(cell))) continue;
                // The sum carries over from side to side: a tile of type 2 with a 4 on its left
                // and a 16 on its right gives pairs worth 6 and then 22. Each pair is also met
                // from its other end, where its worth may differ.
                value += ToUnderlying(grid.At(cell).type());
                Hint hint(tile.position, cell, Match({tile, grid.At(cell)}));
                hint.hintValue = value;
                doubleSpecials.push_back(std::move(hint));
            }
        }
    }
    if (doubleSpecials.empty()) return std::nullopt;

    const Hint* best = &doubleSpecials.front();
    for (const Hint& hint : doubleSpecials) {
        if (hint.hintValue > best->hintValue) best = &hint;
    }
    // Returned as a copy, since the next call clears the list that `best` points into.
    return *best;
}

} // namespace varelon
