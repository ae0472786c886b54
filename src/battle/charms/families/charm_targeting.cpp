/*
 * Supplies the shared steps by which charm effects order tiles and act on them. An effect passes
 * its candidates to Rank with keys made by First, Fewest or Most, then trims them with KeepFirst.
 * On the live board Present and Transform cope with handles whose tile has left; for a simulated
 * board CellsAt turns targets into cells to break.
 */
#include "battle/charms/families/charm_targeting.h"

#include "battle/charms/charm_effect_loader.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "core/collections/list_utils.h"

#include <algorithm>

namespace varelon::CharmTargeting {

std::vector<TileType> SpecialKinds() {
    return {TileType::ColumnClear, TileType::RowClear, TileType::BoxClear, TileType::ColorClear,
            TileType::Transform};
}

bool IsSpecial(const TilePos& tile) {
    return HasAny(tile.type, TileType::SpecialTile);
}

bool IsPlainOrSpecial(const TilePos& tile) {
    return tile.IsValid() && (tile.IsType(TileType::Basic) || IsSpecial(tile));
}

// Compares positions alone, so a tile whose type or life has changed since the list was made still
// matches.
bool Holds(const std::vector<TilePos>& list, const TilePos& tile) {
    return std::ranges::any_of(list, [&tile](const TilePos& other) { return other.pos == tile.pos; });
}

int DrawCount(int min, int max) {
    if (min >= max) return max;
    // Range leaves out its upper end, hence the + 1: bounds of 1 and 3 give 1, 2 or 3.
    return ListUtils::Generator().Range(min, max + 1);
}

void Rank(std::vector<TilePos>& candidates, std::initializer_list<std::function<int(const TilePos&)>> keys) {
    if (candidates.size() < 2) return;
    ListUtils::Shuffle(candidates);
    for (const auto& key : keys) {
        // A sort calls the key many times for the same tile, so a key must keep giving the same
        // number until the sort ends.
        std::ranges::stable_sort(candidates, std::less<>(), key);
    }
}

std::function<int(const TilePos&)> First(TilePosPredicate predicate) {
    return [predicate = std::move(predicate)](const TilePos& tile) { return predicate(tile) ? 0 : 1; };
}

std::function<int(const TilePos&)> Fewest(std::function<int(const TilePos&)> count) {
    return count;
}

std::function<int(const TilePos&)> Most(std::function<int(const TilePos&)> count) {
    // The sort is ascending, so counts of 5 and 2 become -5 and -2 and the 5 comes first.
    return [count = std::move(count)](const TilePos& tile) { return -count(tile); };
}

std::vector<TilePos> KeepFirst(std::vector<TilePos> candidates, std::size_t count) {
    // Without the guard, resize would pad a shorter list with default cells.
    if (candidates.size() > count) candidates.resize(count);
    return candidates;
}

std::vector<IPuzzleTile*> Present(const std::vector<TileHandle>& tiles) {
    std::vector<IPuzzleTile*> present;
    for (const TileHandle& handle : tiles) {
        // These raw pointers are a snapshot; after tiles break, gather again from the handles.
        if (IPuzzleTile* tile = handle.Get()) present.push_back(tile);
    }
    return present;
}

void Transform(const TileHandle& tile, const TileData& data, const SoundGroup& sound, bool forced) {
    if (!tile) return;
    TileTransformMessage::SendImmediate(
        data, [tile](const IPuzzleTile& candidate) { return tile.Is(&candidate); }, nullptr, sound, forced);
}

std::vector<SimulatedTile> CellsAt(SimulationJewelTracker& tracker, const std::vector<TilePos>& targets) {
    std::vector<SimulatedTile> cells;
    cells.reserve(targets.size());
    for (const TilePos& target : targets) {
        cells.push_back(tracker.GetTile(target));
    }
    return cells;
}

} // namespace varelon::CharmTargeting

namespace varelon {

void TargetingCharmEffect::Activate(CharmEffectLoader& loader) {
    AnnounceTargets(loader);
}

void BreakingCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    std::vector<IPuzzleTile*> present = CharmTargeting::Present(tiles);
    grid.BreakTiles(present);
}

void BreakingCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                   std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak = CharmTargeting::CellsAt(jewelTracker, GetTargets(jewelTracker));
}

} // namespace varelon
