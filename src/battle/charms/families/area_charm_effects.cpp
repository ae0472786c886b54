/*
 * Picks the cells that line and cross charms strike, and breaks them on the board. Each GetTargets
 * builds candidate areas from the tracker, narrows them by goals, blockers, hits or falling items,
 * and lets FewestSpecials settle what is left. The row and column charms share ApplyEffects and
 * Simulate, which both ask LayersFor how often a tile is hit; the cross charm hits each tile once.
 * Targeting reads the board only through the tracker, so the same choice runs on the live board
 * and in a simulation.
 */
#include "battle/charms/families/area_charm_effects.h"

#include "battle/abilities/grid_target.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "core/collections/list_utils.h"
#include "platform/library/log.h"

#include <algorithm>
#include <cstdlib>

namespace varelon {

using namespace CharmTargeting;

namespace {

bool IsDropItem(const TilePos& tile) {
    return tile.IsValid() && tile.IsType(TileType::Dropstacle);
}

/// Among several areas, those with the most of `count`, when any has some.
void KeepMost(std::vector<GridTarget>& areas, int GridTarget::* count) {
    // A lone area stays whatever its count, and the maximum below is never taken of an empty list,
    // which would be undefined.
    if (areas.size() < 2) return;
    const int most = std::ranges::max(areas, {}, count).*count;
    // When no area has any, all stay and the next criterion decides. Counts of 0, 3 and 3 leave
    // the last two; 0 and 0 leave both.
    if (most <= 0) return;
    std::erase_if(areas, [&](const GridTarget& area) { return area.*count != most; });
}

/// A shuffle decides among areas that waste equally few specials.
const GridTarget* FewestSpecials(std::vector<GridTarget>& areas) {
    if (areas.empty()) return nullptr;
    if (areas.size() > 1) {
        // The shuffle must come before the sort: a stable sort keeps the shuffled order among
        // equals, so special counts of 2, 0 and 0 put either of the zeros in front.
        ListUtils::Shuffle(areas);
        std::ranges::stable_sort(areas, {}, &GridTarget::SpecialCount);
    }
    // Points into the caller's vector, so it holds only while that vector lives and is not
    // changed.
    return &areas.front();
}

int BlockersAndGoals(const GridTarget& area) {
    return area.BlockerCount + area.GoalCount;
}

/// The lines with the most blockers and goal cells together, then the most goal cells, then the most hits.
void KeepWorthiest(std::vector<GridTarget>& lines) {
    // With blockers and goals of 3+0, 1+2 and 2+0 the most is 3, which drops the third line; the
    // goal count then leaves the second.
    const int most = lines.empty() ? 0 : BlockersAndGoals(std::ranges::max(lines, {}, BlockersAndGoals));
    std::erase_if(lines, [most](const GridTarget& line) { return BlockersAndGoals(line) != most; });
    KeepMost(lines, &GridTarget::GoalCount);
    KeepMost(lines, &GridTarget::HealthCount);
}

struct Goals {
    GridTarget::Goal primary;
    GridTarget::Goal secondary;
};

/// What a special of `type` would count towards, for each of the level's two goals.
Goals GoalsFor(const CharmEffect& effect, TileType type, IPlayerAbilityTracker& tracker) {
    const PuzzleData& data = tracker.GetPuzzleData();
    return {effect.IsObjectiveTarget(type, data.puzzleGoal.primaryGoal.objective, tracker),
            effect.IsObjectiveTarget(type, data.puzzleGoal.secondaryGoal.objective, tracker)};
}

/// One area a line of the board: the rows from the bottom, each from the left, or the columns from the left,
/// each from the bottom, with the cells that `keep` lets in.
std::vector<GridTarget> Lines(IPlayerAbilityTracker& tracker, bool rows, const Goals& goals,
                              bool (*keep)(const TilePos&)) {
    const PuzzleData& data = tracker.GetPuzzleData();
    const int lineCount = rows ? data.gridHeight : data.gridWidth;
    const int length = rows ? data.gridWidth : data.gridHeight;
    std::vector<GridTarget> lines;
    for (int line = 0; line < lineCount; ++line) {
        std::vector<TilePos> cells;
        for (int along = 0; along < length; ++along) {
            const TilePos cell = tracker.GetTilePosAtPosition(rows ? Int2{along, line} : Int2{line, along});
            if (keep(cell)) cells.push_back(cell);
        }
        // A line with no kept cell still gets an area, with no tiles. Position is the line's first
        // cell, so for a row its y is the row's height, which the Prowlet's item search relies on.
        lines.emplace_back(rows ? Int2{0, line} : Int2{line, 0}, std::move(cells), goals.primary,
                           goals.secondary);
    }
    return lines;
}

bool AnyWorthStriking(const std::vector<GridTarget>& lines) {
    return std::ranges::any_of(lines, [](const GridTarget& line) { return BlockersAndGoals(line) > 0; });
}

} // namespace

// ---- Layered lines

int LayeredLineCharmEffect::LayersFor(TileType type, TileDecoratorType decorator) const {
    // A bonus tile takes the top of the range but at least two layers: a maximum of 1 gives 2, a
    // maximum of 3 gives 3.
    if (TakesBonusLayers(type, decorator)) return std::max(maxTargetLayers(), 2);
    return DrawCount(minTargetLayers(), maxTargetLayers());
}

void LayeredLineCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    // Layers are settled once for each tile before anything breaks, so a tile whose type or
    // decorator changes between passes keeps its number.
    std::vector<std::pair<TileHandle, int>> layered;
    for (const TileHandle& tile : tiles) {
        if (tile && tile->IsTileValid())
            layered.emplace_back(tile, LayersFor(tile->SpecialType(), tile->DecoratorType()));
    }
    int passes = 1;
    // Layers of 1, 3 and 2 make three passes: the first hits all three tiles, the second the last
    // two, the third only the middle one.
    for (const auto& [tile, layers] : layered) {
        passes = std::max(passes, layers);
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass breaks and resolves, so a tile that the last pass finished is not hit again.
        std::vector<IPuzzleTile*> hits;
        for (const auto& [tile, layers] : layered) {
            // The handle is tested again on each pass, because an earlier pass may have removed
            // its tile.
            if (layers > pass && tile) hits.push_back(tile.Get());
        }
        if (!hits.empty()) grid.BreakTiles(hits);
    }
    // Without a valid tile no pass breaks anything, so the grid is asked to resolve here instead.
    if (layered.empty()) grid.TryResolve();
}

void LayeredLineCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                      std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    // Gives the caller a list even when there is no target, and discards what it held before.
    tilesToBreak.emplace();
    for (const TilePos& target : GetTargets(jewelTracker)) {
        const SimulatedTile tile = jewelTracker.GetTile(target);
        const int layers = LayersFor(tile.type(), tile.decoratorType());
        // A tile is listed once for each layer, so three layers add it three times. The clamp
        // keeps a negative number from turning into a huge unsigned count.
        tilesToBreak->insert(tilesToBreak->end(), static_cast<std::size_t>(std::max(layers, 0)), tile);
    }
}

// ---- Prowlet

bool ProwletCharmEffect::TakesBonusLayers(TileType /*type*/, TileDecoratorType decorator) const {
    return HasAny(decorator, kBonusDamageType);
}

std::vector<TilePos> ProwletCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const PuzzleData& data = tracker.GetPuzzleData();
    // A row counts each cell that holds a tile, valid or not.
    std::vector<GridTarget> rows =
        Lines(tracker, true, GoalsFor(*this, TileType::RowClear, tracker),
              [](const TilePos& cell) { return cell.tileLife != 0 && cell.type != TileType::Empty; });

    // Without an item goal the worthiest rows are sought even when none has a blocker or goal
    // cell; the hit count then decides.
    if (AnyWorthStriking(rows) || !HasObjective(PuzzleObjective::ItemDrop, data)) {
        KeepWorthiest(rows);
    } else {
        // Nothing to strike: a row under an item, in its column, brings it down.
        const std::vector<TilePos> items = tracker.QueryGrid(IsDropItem);
        int maxY = 0;
        for (const TilePos& item : items) {
            maxY = std::max(maxY, item.pos.y);
        }
        // With one item at (2, 5), only rows 0 to 4 that have a cell in column 2 stay. With no
        // item on the board maxY is 0, every row goes, and the result is empty.
        std::erase_if(rows, [&](const GridTarget& row) {
            return row.Position.y >= maxY || std::ranges::none_of(row.Tiles, [&](const TilePos& cell) {
                       return std::ranges::any_of(
                           items, [&](const TilePos& item) { return item.pos.x == cell.pos.x; });
                   });
        });
    }
    const GridTarget* chosen = FewestSpecials(rows);
    if (!chosen) {
        Log::Warning("no tiles possible! sending message with zero tiles...");
        return {};
    }
    return chosen->Tiles;
}

// ---- Selvane

bool SelvaneCharmEffect::TakesBonusLayers(TileType type, TileDecoratorType /*decorator*/) const {
    return HasAny(type, kBonusDamageType);
}

std::vector<TilePos> SelvaneCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const PuzzleData& data = tracker.GetPuzzleData();
    std::vector<GridTarget> columns = Lines(tracker, false, GoalsFor(*this, TileType::ColumnClear, tracker),
                                            [](const TilePos& cell) { return cell.IsValid(); });

    if (!AnyWorthStriking(columns) && HasObjective(PuzzleObjective::ItemDrop, data)) {
        // The item's own column is enough here, whatever its height. If no column holds an item,
        // all go and no tiles are returned.
        std::erase_if(
            columns, [](const GridTarget& column) { return std::ranges::none_of(column.Tiles, IsDropItem); });
    } else {
        KeepWorthiest(columns);
    }
    const GridTarget* chosen = FewestSpecials(columns);
    return chosen ? chosen->Tiles : std::vector<TilePos>{};
}

// ---- Galethra

bool GalethraCharmEffect::GridTargetCheck(Int2 pos, Int2 targetPos) const {
    return pos.x == targetPos.x || pos.y == targetPos.y;
}

bool GalethraCharmEffectC::GridTargetCheck(Int2 pos, Int2 targetPos) const {
    // Adds both diagonals to the cross. Around (3, 3), the cell (5, 1) is 2 away on both axes and
    // is hit; (5, 2) is 2 and 1 away and is not.
    return GalethraCharmEffect::GridTargetCheck(pos, targetPos) ||
           std::abs(pos.x - targetPos.x) == std::abs(pos.y - targetPos.y);
}

std::vector<TilePos> GalethraCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const PuzzleData& data = tracker.GetPuzzleData();
    const Goals goals = GoalsFor(*this, TileType::CrossClear, tracker);
    const std::vector<TilePos> valid = tracker.QueryGrid([](const TilePos& tile) { return tile.IsValid(); });
    const auto areaAround = [&](Int2 centre) {
        std::vector<TilePos> cells;
        for (const TilePos& tile : valid) {
            if (GridTargetCheck(tile.pos, centre)) cells.push_back(tile);
        }
        return GridTarget(centre, std::move(cells), goals.primary, goals.secondary);
    };

    std::vector<GridTarget> areas;
    // An item goal comes before blockers and other goals here, unlike in the line charms, which
    // turn to items only when no line is worth striking.
    if (HasObjective(PuzzleObjective::ItemDrop, data)) {
        for (const TilePos& item : valid) {
            if (IsDropItem(item)) areas.push_back(areaAround(item.pos));
        }
        // Empty areas mean that no item is on the board; the search then goes on with every valid
        // cell as a centre.
        if (const GridTarget* chosen = FewestSpecials(areas)) return chosen->Tiles;
    }

    // Row by row from the bottom, each cell that holds a tile.
    std::vector<TilePos> centres = valid;
    std::ranges::stable_sort(centres, {}, [](const TilePos& tile) { return tile.pos.y; });
    for (const TilePos& centre : centres) {
        areas.push_back(areaAround(centre.pos));
    }
    // Each step only breaks ties left by the one before: two goals with seven hits beat two goals
    // with five, and also one goal with twenty.
    KeepMost(areas, &GridTarget::GoalCount);
    KeepMost(areas, &GridTarget::HealthCount);
    KeepMost(areas, &GridTarget::BlockerCount);
    const GridTarget* chosen = FewestSpecials(areas);
    return chosen ? chosen->Tiles : std::vector<TilePos>{};
}

void GalethraCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    std::vector<IPuzzleTile*> present = Present(tiles);
    if (present.empty()) {
        grid.TryResolve();
        return;
    }
    grid.BreakTiles(present);
}

} // namespace varelon
