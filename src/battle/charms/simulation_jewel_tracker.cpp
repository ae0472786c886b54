/*
 * Runs a charm inside one simulated match. Initialize builds the charm's twin and sets the charge
 * it needs, OnTilesBroken fills that charge, and ResolvePlayerAbility lets the twin act once it is
 * full. The twin receives this same tracker, reads the board through the query methods and writes
 * changed cells back with SetTile, so its later queries see its own changes. Initialize has to
 * come first, since until then the needed charge is 0 and nothing charges or fires.
 */
#include "battle/charms/simulation_jewel_tracker.h"

#include "battle/abilities/ability_simulation.h"
#include "battle/charms/charm_effect.h"
#include "content/entities/charm_data.h"
#include "core/collections/list_utils.h"

#include <algorithm>
#include <array>

namespace varelon {

void SimulationPlayerAbility::InitializeAbility() {
    playerAbility = playerSimulation ? playerSimulation->CreateAbility() : nullptr;
}

void SimulationPlayerAbility::ExecuteAction(SimulationJewelTracker& tracker,
                                            std::optional<std::vector<SimulatedTile>>& tiles) {
    // Cleared before the twin check, so a list left over from an earlier call can't be broken
    // again when there is no twin.
    tiles.reset();
    if (playerAbility) playerAbility->ExecuteAction(tracker, tiles);
}

SimulationJewelTracker::SimulationJewelTracker(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators,
                                               PuzzleData puzzleData, HintSearch hintFinder,
                                               std::uint64_t seed)
    : grid(grid),
      gridDecorators(gridDecorators),
      puzzleData(std::move(puzzleData)),
      hintFinder(std::move(hintFinder)),
      // Apart from the run's other generators, which start from the same seed.
      chance(seed ^ 0x9e3779b97f4a7c15U) {}

void SimulationJewelTracker::Initialize(const std::shared_ptr<CharmData>& charm, int level) {
    currentCharge = 0;
    if (!charm) {
        playerAbility.reset();
        // Zero marks "no charm": it makes OnTilesBroken and ResolvePlayerAbility return before
        // they dereference the empty `playerAbility`.
        requiredCharge = 0;
        return;
    }
    playerAbility.emplace(charm->AffinityColor, PlayerAbilityFactory::CreateSimulationForData(*charm, level));
    playerAbility->InitializeAbility();
    const std::shared_ptr<CharmEffect> effect = charm->GetCharmEffectForLevel(level).Get();
    requiredCharge = effect ? effect->RequiredFill : std::uint16_t{0};
}

void SimulationJewelTracker::OnTilesBroken(const std::vector<SimulatedTile>& tiles) {
    if (requiredCharge == 0) return;
    const TileColor affinityColor = playerAbility->AffinityColor();
    const auto charges = std::ranges::count_if(tiles, [affinityColor](const SimulatedTile& tile) {
        return tile.color() == affinityColor || HasAny(tile.color(), affinityColor);
    });
    // Capped in the wider type before narrowing: 65530 plus 10 stays at 65535, where a bare cast
    // would wrap to 4 and lose a full charge.
    currentCharge = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(currentCharge + charges, 65535));
}

void SimulationJewelTracker::ResolvePlayerAbility(std::optional<std::vector<SimulatedTile>>& tiles) {
    tiles.reset();
    if (!IsCharged()) return;
    {
        // Whatever the twin draws comes from the run.
        const ListUtils::LendGenerator lend(chance);
        playerAbility->ExecuteAction(*this, tiles);
    }
    // Any surplus is dropped: with 20 needed and 23 held, the next charge still starts at 0.
    currentCharge = 0;
    ++jewelUses;
}

bool SimulationJewelTracker::HoldsTile(Int2 cell) const {
    const SimulatedTile& tile = grid.At(cell);
    return !tile.IsEmpty() && !tile.IsBroken();
}

TilePos SimulationJewelTracker::Snapshot(Int2 cell) const {
    return {grid.At(cell), gridDecorators.GetDecoratorAtPoint(cell)};
}

std::vector<TilePos> SimulationJewelTracker::QueryGrid(const TilePosPredicate& predicate) {
    std::vector<TilePos> found;
    // The fixed scan order matters, because seeded shuffles of the result repeat only if it
    // arrives in the same order.
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (!HoldsTile({x, y})) continue;
            TilePos pos = Snapshot({x, y});
            if (predicate(pos)) found.push_back(pos);
        }
    }
    return found;
}

TilePos SimulationJewelTracker::GetTilePosAtPosition(Int2 cell) {
    if (!SimulationExtensions::ContainsPoint(grid, cell)) return {};
    return Snapshot(cell);
}

const PuzzleData& SimulationJewelTracker::GetPuzzleData() {
    return puzzleData;
}

std::vector<TilePosMatch> SimulationJewelTracker::GetHintMatchs() {
    // Calling an empty std::function would throw, so a run without a search reports no moves.
    if (!hintFinder) return {};
    return hintFinder(grid, gridDecorators);
}

std::vector<TilePos> SimulationJewelTracker::GetAdjacentTiles(Int2 cell) {
    constexpr std::array<Int2, 4> kSides{Int2{-1, 0}, Int2{1, 0}, Int2{0, 1}, Int2{0, -1}};
    std::vector<TilePos> adjacent;
    for (const Int2 side : kSides) {
        const Int2 neighbour = cell + side;
        // The bounds test must come first, as HoldsTile reads the grid unchecked; cell (0, 0)
        // keeps at most its right and upper neighbours.
        if (SimulationExtensions::ContainsPoint(grid, neighbour) && HoldsTile(neighbour)) {
            adjacent.push_back(Snapshot(neighbour));
        }
    }
    return adjacent;
}

SimulatedTile SimulationJewelTracker::GetTile(const TilePos& pos) const {
    return grid.At(pos.pos);
}

void SimulationJewelTracker::SetTile(const SimulatedTile& tile, Int2 cell) {
    grid.At(cell) = tile;
}

} // namespace varelon
