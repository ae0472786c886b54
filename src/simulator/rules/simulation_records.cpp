/*
 * Compares and merges lists of tiles by linear search under tile equality, and recycles the lists'
 * storage. Merging and the tile set keep the first copy of a tile and the order of arrival. A
 * pooled list goes out empty through `Take` and comes back through `GiveBack` with its old
 * contents, which are dropped when it is next taken.
 */
#include "simulator/rules/simulation_records.h"

#include "simulator/rules/simulation_breaker.h"

#include <algorithm>

namespace varelon {

bool Match::Overlaps(const std::vector<SimulatedTile>& other) const {
    return std::ranges::any_of(
        tiles, [&other](const SimulatedTile& tile) { return std::ranges::find(other, tile) != other.end(); });
}

bool Match::Contains(const std::vector<SimulatedTile>& other) const {
    if (tiles.size() < other.size()) return false;
    if (tiles.empty()) return other.empty();
    // Counts this match's tiles found among the others, so equality with the other size proves
    // containment only while neither list repeats a tile.
    const auto found = std::ranges::count_if(
        tiles, [&other](const SimulatedTile& tile) { return std::ranges::find(other, tile) != other.end(); });
    return static_cast<std::size_t>(found) == other.size();
}

std::vector<SimulatedTile> Match::MergeMatchList(const std::vector<SimulatedTile>& other) const {
    std::vector<SimulatedTile> merged;
    merged.reserve(tiles.size() + other.size());
    for (const auto* list : {&tiles, &other}) {
        for (const SimulatedTile& tile : *list) {
            if (std::ranges::find(merged, tile) == merged.end()) merged.push_back(tile);
        }
    }
    return merged;
}

TileSwapResult::TileSwapResult(const SimulatedTile& actor, const SimulatedTile& target)
    : SpecialBreakResult(SpecialBreakResults::GetSpecialBreak(actor, target)) {}

TileSet::TileSet(const std::vector<SimulatedTile>& tiles) {
    for (const SimulatedTile& tile : tiles)
        Add(tile);
}

bool TileSet::Contains(const SimulatedTile& tile) const {
    return std::ranges::find(items, tile) != items.end();
}

bool TileSet::Add(const SimulatedTile& tile) {
    if (Contains(tile)) return false;
    items.push_back(tile);
    return true;
}

void TileSet::Clear() {
    items.clear();
}

std::vector<SimulatedTile> TileListPool::Take() {
    std::vector<SimulatedTile> list;
    if (!spare.empty()) {
        // The list given back last goes out first. Moving it out keeps its allocation, and
        // clearing it drops the old tiles but not their room.
        list = std::move(spare.back());
        spare.pop_back();
        list.clear();
    }
    // Room enough for most lists, so that one taken for a longer list than it last held seldom grows.
    list.reserve(kRoom);
    return list;
}

void TileListPool::GiveBack(std::vector<SimulatedTile>&& list) {
    // A list without storage would save no allocation, so it is not kept.
    if (list.capacity() != 0) spare.push_back(std::move(list));
}

} // namespace varelon
