#include "simulator/run/simulation_hint_finder.h"

#include "board/hints/tile_hint_finder.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/run/simulation_goals.h"

#include <algorithm>
#include <array>
#include <optional>

namespace varelon {

namespace {

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

// The tiles that the pattern lines up at the anchor: the moving tile first, then the fixed ones. The tests
// have no side effects, so the ones that fail most often come first.
std::optional<std::vector<SimulatedTile>>
CollectMatch(const TileSwapMatrix& pattern, const SimulatedGrid& grid, Int2 anchor, TileColor color) {
    if (!SimulationExtensions::ContainsPoint(grid, anchor + pattern.min) ||
        !SimulationExtensions::ContainsPoint(grid, anchor + pattern.max)) {
        return std::nullopt;
    }
    for (const Int2 offset : pattern.adjacencyMatrix) {
        const SimulatedTile& fixed = grid.At(anchor + offset);
        if (!IsLive(fixed) || !Matches(fixed.color(), color)) return std::nullopt;
    }
    const SimulatedTile& moving = grid.At(anchor + pattern.swapTarget);
    if (!IsLive(moving) || moving.Static() || !Matches(moving.color(), color)) return std::nullopt;
    const SimulatedTile& gap = grid.At(anchor + pattern.swapOrigin);
    if (!IsLive(gap) || gap.Static()) return std::nullopt;

    std::vector<SimulatedTile> tiles;
    tiles.reserve(pattern.adjacencyMatrix.size() + 1);
    tiles.push_back(moving);
    for (const Int2 offset : pattern.adjacencyMatrix)
        tiles.push_back(grid.At(anchor + offset));
    return tiles;
}

} // namespace

namespace PuzzleSimulator {

HintSimulator::HintSimulator(const SimulationMover& mover, SimulationMatcher& matcher)
    : mover(mover), matcher(matcher) {}

std::pair<std::vector<SimulatedTile>, std::vector<SimulatedGridDecorator>>
HintSimulator::SimulateHint(Hint& hint, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) {
    brokenTiles = TileSet(hint.match.tiles);
    brokenDecorators.clear();
    CopySim(grid, gridDecorators);

    // The special pair that the swap might make is not valued.
    mover.SwapTiles(hint.swapOrigin, hint.swapDestination, simulated);
    hint.hintValue = CalculateCascadeValue();
    return {brokenTiles.ToArray(), brokenDecorators};
}

void HintSimulator::CopySim(const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators) {
    simulated = grid;
    decorators = gridDecorators;
}

int HintSimulator::CalculateCascadeValue() {
    cascadeValue = 0;
    chainCount = 0;
    bool found = false;
    do {
        ++chainCount;
        found = FindAndRemoveMatches();
        mover.SimulateDropTiles(simulated);
    } while (chainCount <= 2 && found);
    return cascadeValue;
}

bool HintSimulator::FindAndRemoveMatches() {
    // The removals below search nothing, so the matcher's own list stays as it is.
    const std::vector<Match>& matches = matcher.GetMatches(simulated);
    for (const Match& match : matches)
        RemoveTilesInMatch(match.tiles);
    return !matches.empty();
}

void HintSimulator::RemoveTilesInMatch(const std::vector<SimulatedTile>& tiles) {
    for (const SimulatedTile& tile : tiles) {
        BreakTileExplicit(tile);
        RemoveTileFromSimulation(tile, &tiles);
    }
}

void HintSimulator::BreakTileExplicit(const SimulatedTile& tile) {
    if (brokenTiles.Contains(tile)) return;
    brokenTiles.Add(tile);
    AddDecoratorsFromBreak(tile);
    SimulatedTile hit = tile;
    if (hit.Break()) {
        RemoveTileFromSimulation(hit, nullptr);
    } else {
        simulated.At(hit.position) = hit;
    }
}

void HintSimulator::RemoveTileFromSimulation(const SimulatedTile& tile,
                                             const std::vector<SimulatedTile>* matchTiles) {
    const SimulatedTile current = simulated.At(tile.position);
    const TileType type = current.type();
    if (matchTiles && !matchTiles->empty()) {
        cascadeValue +=
            static_cast<int>(SimulationScoreKeeper::CalculateScoreForTile(current, *matchTiles, chainCount));
    } else {
        cascadeValue +=
            static_cast<int>(SimulationScoreKeeper::CalculateScoreForTile(current, {current}, chainCount));
    }
    simulated.At(tile.position) = SimulatedTile(brokenData, tile.position);
    if (ToUnderlying(type) > 1) RemoveSpecialTileFromSimulation(type, tile.position);
}

void HintSimulator::RemoveSpecialTileFromSimulation(TileType type, Int2 cell) {
    const auto breakAt = [this](int x, int y) {
        const SimulatedTile& tile = simulated.At(x, y);
        if (IsLive(tile)) BreakTileExplicit(tile);
    };
    const auto column = [&] {
        for (int y = 0; y < simulated.Height(); ++y)
            breakAt(cell.x, y);
    };
    const auto row = [&] {
        for (int x = 0; x < simulated.Width(); ++x)
            breakAt(x, cell.y);
    };
    switch (type) {
    case TileType::ColumnClear:
        column();
        break;
    case TileType::RowClear:
        row();
        break;
    case TileType::CrossClear:
        column();
        row();
        break;
    case TileType::BoxClear:
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Int2 at{cell.x + dx, cell.y + dy};
                if (SimulationExtensions::ContainsPoint(simulated, at)) breakAt(at.x, at.y);
            }
        }
        break;
    default:
        break;
    }
}

void HintSimulator::AddDecoratorsFromBreak(const SimulatedTile& tile) {
    const auto found =
        std::ranges::find(decorators.decorators, tile.position, &SimulatedGridDecorator::position);
    if (found == decorators.decorators.end()) return;
    SimulatedGridDecorator hit = *found;
    if (hit.life > 0) --hit.life;
    brokenDecorators.push_back(hit);
}

} // namespace PuzzleSimulator

void SimulationHintFinder::Initialize(std::unique_ptr<PuzzleSimulator::HintSimulator> scoringCopy,
                                      const PuzzleData& level, TileColor enemyTargetColor) {
    hintSim = std::move(scoringCopy);
    auto [primary, secondary] = SimulationStrategyFactory::CreateStrategy(level.puzzleGoal, enemyTargetColor);
    primaryStrategy = std::move(primary);
    secondaryStrategy = std::move(secondary);
    primaryComplete = level.puzzleGoal.primaryGoal.objective == PuzzleObjective::None;
    secondaryComplete = level.puzzleGoal.secondaryGoal.objective == PuzzleObjective::None;
}

std::vector<Hint>& SimulationHintFinder::GetHints(const SimulatedGrid& grid,
                                                  const SimulatedGridDecorators& gridDecorators) {
    hintCache.clear();
    FindAllHints(grid, gridDecorators);
    return hintCache;
}

void SimulationHintFinder::FindAllHints(const SimulatedGrid& grid,
                                        const SimulatedGridDecorators& gridDecorators) {
    hintCache.clear();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (IsLive(grid.At(x, y))) AddMatchesForTile(grid, {x, y});
        }
    }
    for (Hint& hint : hintCache) {
        auto [tiles, decorators] = hintSim->SimulateHint(hint, grid, gridDecorators);
        hint.potentialTiles = std::move(tiles);
        hint.potentialDecorators = std::move(decorators);
        AddObstaclesForHint(hint, grid);
    }
}

void SimulationHintFinder::AddMatchesForTile(const SimulatedGrid& grid, Int2 anchor) {
    // Obstacles and colourless tiles never anchor a move.
    const TileColor color = grid.At(anchor).color();
    if ((ToUnderlying(color) & 127) == 0) return;
    for (const TileSwapMatrix& pattern : TileHintMatrices::AllMatrices()) {
        std::optional<std::vector<SimulatedTile>> tiles = CollectMatch(pattern, grid, anchor, color);
        if (!tiles || tiles->empty()) continue;
        const bool known = std::ranges::any_of(
            hintCache, [&tiles](const Hint& hint) { return hint.match.Contains(*tiles); });
        if (known) continue;
        hintCache.emplace_back(anchor + pattern.swapOrigin, anchor + pattern.swapTarget,
                               Match(std::move(*tiles)));
    }
}

void SimulationHintFinder::AddObstaclesForHint(Hint& hint, const SimulatedGrid& grid) const {
    constexpr std::array<Int2, 4> kSides{Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}};
    TileSet tiles(*hint.potentialTiles);
    for (const SimulatedTile& tile : *hint.potentialTiles) {
        for (const Int2 side : kSides) {
            const Int2 cell = tile.position + side;
            if (!SimulationExtensions::ContainsPoint(grid, cell)) continue;
            const SimulatedTile& neighbour = grid.At(cell);
            if (Matches(neighbour.color(), TileColor::Obstacle)) tiles.Add(neighbour);
        }
    }
    hint.potentialTiles = tiles.ToArray();
}

void SimulationHintFinder::AddDecoratorsForHint(Hint& hint,
                                                const SimulatedGridDecorators& gridDecorators) const {
    std::vector<SimulatedGridDecorator> found;
    if (hint.potentialTiles) {
        for (const SimulatedTile& tile : *hint.potentialTiles) {
            const Int2 cell = tile.position == hint.swapOrigin ? hint.swapDestination : tile.position;
            const SimulatedGridDecorator decorator = gridDecorators.GetDecoratorAtPoint(cell);
            if (decorator.decoratorType != GridDecoratorType::None) found.push_back(decorator);
        }
    }
    hint.potentialDecorators = std::move(found);
}

const Hint& SimulationHintFinder::GetBestHint(std::vector<Hint>& hints, const SimulatedGrid& grid,
                                              const SimulatedGridDecorators& gridDecorators) {
    if (primaryComplete && secondaryComplete) return ValuePick(hints);
    if (primaryComplete) return secondaryStrategy->GetBestHint(hints, grid, gridDecorators);
    if (secondaryComplete) return primaryStrategy->GetBestHint(hints, grid, gridDecorators);

    const Hint& primary = primaryStrategy->GetBestHint(hints, grid, gridDecorators);
    const Hint& secondary = secondaryStrategy->GetBestHint(hints, grid, gridDecorators);
    return secondary.hintValue > primary.hintValue ? secondary : primary;
}

} // namespace varelon
