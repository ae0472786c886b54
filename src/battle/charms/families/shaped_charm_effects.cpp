/*
 * Lays a charm's area around the tapped cell: a horizontal strip for Dreadmire, a square for
 * Perfumina. Activate has to store the tap in centre before announcing, because GetTargets reads
 * it to place the shape. Cells that are not valid are left out, so the target list can be shorter
 * than the shape. Perfumina's ApplyEffects then lifts fog and breaks multipliers in the area, or
 * remakes one random tile of the board if it found neither. In simulation Dreadmire uses the
 * middle of the board, while Perfumina breaks nothing.
 */
#include "battle/charms/families/shaped_charm_effects.h"

#include "battle/charms/charm_effect_loader.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "board/grid/puzzle_grid.h"
#include "core/collections/list_utils.h"
#include "platform/library/log.h"

namespace varelon {

using namespace CharmTargeting;

namespace {

/// The tapped cell's own position, or the corner when it holds no tile.
Int2 TappedCell(IPlayerAbilityTracker& tracker, Int2 tapped) {
    const TilePos cell = tracker.GetTilePosAtPosition(tapped);
    return cell.type == TileType::Empty && cell.tileLife == 0 ? Int2(0, 0) : cell.pos;
}

// Integer division rounds down, so widths of 8 and 9 both give 4.
Int2 MiddleOf(const PuzzleData& data) {
    return {data.gridWidth / 2, data.gridHeight / 2};
}

// Goes from the highest y to the lowest, with x rising within a row. A reach of 1 covers up to 9
// cells and a reach of 2 up to 25, the centre included.
std::vector<TilePos> Square(Int2 position, int reach, IPlayerAbilityTracker& tracker) {
    std::vector<TilePos> cells;
    for (int dy = reach; dy >= -reach; --dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const TilePos cell = tracker.GetTilePosAtPosition({position.x + dx, position.y + dy});
            if (cell.IsValid()) cells.push_back(cell);
        }
    }
    return cells;
}

} // namespace

// ---- Dreadmire

std::vector<std::vector<int>> DreadmireCharmEffect::adjacencyMatrix() const {
    // Offsets in x from the tapped cell, in order of preference: centred, then shifted one way,
    // then the other. Each row contains 0, so a complete strip includes the tapped cell.
    return {{-1, 0, 1}, {0, 1, 2}, {-2, -1, 0}};
}

std::vector<int> DreadmireCharmEffect::maxNeighbors() const {
    return {-1, 0, 1};
}

std::vector<std::vector<int>> DreadmireCharmEffectC::adjacencyMatrix() const {
    return {{-2, -1, 0, 1, 2}, {-1, 0, 1, 2, 3}, {-3, -2, -1, 0, 1}, {0, 1, 2, 3, 4}, {-4, -3, -2, -1, 0}};
}

std::vector<int> DreadmireCharmEffectC::maxNeighbors() const {
    return {-2, -1, 0, 1, 2};
}

void DreadmireCharmEffect::Activate(CharmEffectLoader& loader) {
    centre = loader.PlayerInput();
    Log::Info("Dreadmire: {}", centre.ToString());
    AnnounceTargets(loader);
}

std::vector<TilePos> DreadmireCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    return StripAround(tracker, centre);
}

std::vector<TilePos> DreadmireCharmEffect::StripAround(IPlayerAbilityTracker& tracker, Int2 tapped) const {
    const Int2 at = TappedCell(tracker, tapped);
    const auto cellsOf = [&](const std::vector<int>& strip) {
        std::vector<TilePos> cells;
        for (const int dx : strip) {
            const TilePos cell = tracker.GetTilePosAtPosition({at.x + dx, at.y});
            if (cell.IsValid()) cells.push_back(cell);
        }
        return cells;
    };
    // The first strip with no gap wins. For a tap at x = 0 with no valid cell at -1, the centred
    // strip finds 2 of 3 cells, so 0, 1 and 2 are tried next. If only 3 and 4 are valid around a
    // tap at 3, no strip is complete and the fallback returns those two.
    for (const std::vector<int>& strip : adjacencyMatrix()) {
        std::vector<TilePos> cells = cellsOf(strip);
        if (cells.size() == strip.size()) return cells;
    }
    return cellsOf(maxNeighbors());
}

void DreadmireCharmEffect::Simulate(SimulationJewelTracker& jewelTracker,
                                    std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    // Nobody taps a simulated board: the strip goes through its middle. The tap is left alone, since runs on
    // other threads and the live board share this effect.
    tilesToBreak = CellsAt(jewelTracker, StripAround(jewelTracker, MiddleOf(jewelTracker.GetPuzzleData())));
}

// ---- Perfumina

std::vector<TilePos> PerfuminaCharmEffect::Get3by3AdjacentTiles(Int2 position,
                                                                IPlayerAbilityTracker& abilityTracker) {
    return Square(position, 1, abilityTracker);
}

std::vector<TilePos> PerfuminaCharmEffect::Get5by5AdjacentTiles(Int2 position,
                                                                IPlayerAbilityTracker& abilityTracker) {
    return Square(position, 2, abilityTracker);
}

void PerfuminaCharmEffect::Activate(CharmEffectLoader& loader) {
    centre = loader.PlayerInput();
    AnnounceTargets(loader);
}

std::vector<TilePos> PerfuminaCharmEffect::GetTargets(IPlayerAbilityTracker& tracker) {
    const Int2 at = TappedCell(tracker, centre);
    // Any width other than 3 gives the 5 by 5 square.
    return maxEffectWidth() == 3 ? Get3by3AdjacentTiles(at, tracker) : Get5by5AdjacentTiles(at, tracker);
}

void PerfuminaCharmEffect::ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) {
    const std::vector<IPuzzleTile*> present = Present(tiles);
    // With no target left the method ends here, without resolving the board or making a special.
    if (present.empty()) return;

    const auto fogged = [&grid](const IPuzzleTile* tile) {
        const IGridDecorator* cell = grid.GetGridDecoratorAtPosition(tile->Position());
        return cell && HasAny(cell->DecoratorType(), GridDecoratorType::Fog);
    };
    const auto multiplier = [](const IPuzzleTile* tile) {
        return tile->SpecialType() == TileType::Multiplier;
    };
    // Both findings are fixed before anything breaks. If the fog's breaks remove the last
    // multiplier, multiplierFound stays true and the random special below is still not made.
    const bool fogFound = std::ranges::any_of(present, fogged);
    const bool multiplierFound = shouldTargetMultipliers() && std::ranges::any_of(present, multiplier);

    if (fogFound) {
        std::vector<IPuzzleTile*> lifted;
        for (IPuzzleTile* tile : present) {
            if (!fogged(tile)) continue;
            grid.BreakFogAtPosition(tile->Position());
            lifted.push_back(tile);
        }
        // The tiles break together after the loop, because a break inside it could leave later
        // pointers in present pointing at tiles that have gone.
        grid.BreakTiles(lifted);
    }
    if (multiplierFound) {
        // The fog's breaks may have taken some of them already.
        std::vector<IPuzzleTile*> multipliers;
        for (const TileHandle& handle : tiles) {
            IPuzzleTile* tile = handle.Get();
            if (tile && tile->IsTileValid() && multiplier(tile)) multipliers.push_back(tile);
        }
        grid.BreakTiles(multipliers);
    }
    if (!fogFound && !multiplierFound) {
        // The search covers the whole board, not just the tapped area.
        std::vector<IPuzzleTile*> candidates = grid.QueryGrid([](IPuzzleTile* tile) -> bool {
            const TileType type = tile->SpecialType();
            return tile->IsTileValid() &&
                   (type == TileType::Basic || HasAny(type, TileType::Basic | TileType::SpecialTile));
        });
        ListUtils::Shuffle(candidates);
        if (!candidates.empty()) {
            IPuzzleTile& chosen = *candidates.front();
            // Colour and decorator are carried over, so a decorated tile keeps its decorator type
            // as it becomes the special.
            const TileData clear(chosen.Color(),
                                 GetTransformTargetType(chosen.SpecialType(), TileType::ColorClear),
                                 chosen.DecoratorType(), 1);
            Transform(TileHandle(chosen), clear, activationSound, false);
        }
    }
    grid.TryResolve();
}

void PerfuminaCharmEffect::Simulate(SimulationJewelTracker& /*jewelTracker*/,
                                    std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    // Hands back a list that exists but is empty, and leaves the simulated board untouched.
    tilesToBreak.emplace();
}

} // namespace varelon
