/*
 * Picks one move from a list of valued hints by counting, for each hint, what it would take or
 * what stands above it. The counting strategies hand a test to CountTiles or CountAbove, and
 * CountingPick keeps the hint with the best count. When no hint counts anything, a fallback
 * decides, such as ValuePick. The returned references point into the caller's list, so they hold
 * only while that list is left unchanged. SimulationStrategyFactory maps a goal's objective to the
 * strategy that serves it.
 */
#include "simulator/run/simulation_strategies.h"

#include <algorithm>

namespace varelon {

namespace {

// The first hint of the highest count, when some count is above 0; else none.
template <class Count>
const Hint* CountingPick(const std::vector<Hint>& hints, Count count) {
    // Stays null when no hint counts above 0, which tells the caller to use its fallback.
    const Hint* best = nullptr;
    int bestCount = 0;
    for (const Hint& hint : hints) {
        const int n = count(hint);
        // Strict, so a tie goes to the earlier hint: counts of 2, 3, 3 choose the second.
        // ValuePick breaks ties the other way.
        if (n > bestCount) {
            bestCount = n;
            best = &hint;
        }
    }
    return best;
}

template <class Test>
int CountTiles(const Hint& hint, Test test) {
    // A hint without a tile list counts 0, so it cannot win a counting pick and is left to the
    // fallback.
    if (!hint.potentialTiles) return 0;
    return static_cast<int>(std::ranges::count_if(*hint.potentialTiles, test));
}

template <class Count>
const Hint& CountingOrValuePick(const std::vector<Hint>& hints, Count count) {
    const Hint* best = CountingPick(hints, count);
    return best ? *best : ValuePick(hints);
}

// For each potential tile, the cells from it up to the top row that pass the test.
template <class Test>
int CountAbove(const Hint& hint, const SimulatedGrid& grid, Test test) {
    if (!hint.potentialTiles) return 0;
    int count = 0;
    for (const SimulatedTile& tile : *hint.potentialTiles) {
        // Each tile walks its own column, so a cell above two tiles of one column counts twice:
        // tiles at y 2 and 3 below a matching cell at y 5 add 2.
        for (int y = tile.position.y; y < grid.Height(); ++y)
            count += test(Int2{tile.position.x, y}) ? 1 : 0;
    }
    return count;
}

} // namespace

const Hint& ValuePick(const std::vector<Hint>& hints) {
    // Read unchecked, so the list must hold at least one hint.
    const Hint* best = &hints.front();
    for (const Hint& hint : hints) {
        // An equal value replaces the hint held so far: values of 4, 9, 9 choose the third.
        if (hint.hintValue >= best->hintValue) best = &hint;
    }
    return *best;
}

const Hint& ColorStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid&,
                                       const SimulatedGridDecorators&) {
    return CountingOrValuePick(hints, [this](const Hint& hint) {
        return CountTiles(hint,
                          [this](const SimulatedTile& tile) { return Matches(tile.color(), targetColor); });
    });
}

const Hint& DecoratorStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid&,
                                           const SimulatedGridDecorators&) {
    // Jails stand in the way of lockboxes too.
    const TileDecoratorType wanted = decoratorType == TileDecoratorType::Lockbox
                                         ? TileDecoratorType::Lockbox | TileDecoratorType::Jail
                                         : decoratorType;
    return CountingOrValuePick(hints, [wanted](const Hint& hint) {
        return CountTiles(hint, [wanted](const SimulatedTile& tile) {
            // SimulatedTile::Break lowers the lives but leaves the decorator's type on the tile,
            // so the life test keeps a used-up jail or lockbox out of the count.
            return tile.decoratorLife != 0 && Matches(tile.decoratorType(), wanted);
        });
    });
}

const Hint& PuzzleSimulator::TileTypeStrategy::GetBestHint(const std::vector<Hint>& hints,
                                                           const SimulatedGrid&,
                                                           const SimulatedGridDecorators&) {
    return CountingOrValuePick(hints, [this](const Hint& hint) {
        return CountTiles(hint, [this](const SimulatedTile& tile) { return Matches(tile.type(), tileType); });
    });
}

const Hint& BarrierStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                                         const SimulatedGridDecorators& gridDecorators) {
    // Direct hits take precedence outright: a hint with one hit beats a hint below five glazed
    // cells, as the second count runs only when no hint has a hit.
    const Hint* hit = CountingPick(hints, [](const Hint& hint) {
        if (!hint.potentialDecorators) return 0;
        return static_cast<int>(std::ranges::count_if(*hint.potentialDecorators, [](const auto& decorator) {
            return Matches(decorator.decoratorType, GridDecoratorType::Barrier);
        }));
    });
    if (hit) return *hit;

    std::vector<Int2> glazed;
    for (const SimulatedGridDecorator& decorator : gridDecorators.decorators) {
        if (decorator.decoratorType == GridDecoratorType::Barrier) glazed.push_back(decorator.position);
    }
    const Hint* under = CountingPick(hints, [&](const Hint& hint) {
        return CountAbove(hint, grid,
                          [&glazed](Int2 cell) { return std::ranges::find(glazed, cell) != glazed.end(); });
    });
    // The last resort here is the first hint of the list, whatever its value.
    return under ? *under : hints.front();
}

const Hint& ItemStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                                      const SimulatedGridDecorators&) {
    return CountingOrValuePick(hints, [&grid](const Hint& hint) {
        return CountAbove(hint, grid, [&grid](Int2 cell) {
            // Looks one cell higher, so an item on the tile's own cell does not count for that
            // tile. Above the top row this cell lies outside the grid, so ContainsPoint must run
            // before At, which does not check its index.
            const Int2 above{cell.x, cell.y + 1};
            return SimulationExtensions::ContainsPoint(grid, above) &&
                   HasAny(grid.At(above).type(), TileType::CollectItem);
        });
    });
}

const Hint& PuzzleSimulator::ScoreStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid&,
                                                        const SimulatedGridDecorators&) {
    return ValuePick(hints);
}

const Hint& PuzzleSimulator::RandomStrategy::GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid&,
                                                         const SimulatedGridDecorators&) {
    // The drawn number indexes the list directly, so the list must not be empty; the hints' values
    // play no part.
    return hints[static_cast<std::size_t>(random.Next(static_cast<int>(hints.size())))];
}

bool SimulationStrategyFactory::IsObjectiveType(const GoalThreshold& goal, PuzzleObjective objective) {
    return goal.objective == objective;
}

std::unique_ptr<ISimulationStrategy> SimulationStrategyFactory::GetStrategy(const GoalThreshold& goal,
                                                                            TileColor enemyTargetColor) {
    // Only a battle goal uses the enemy's colour. An objective without a case of its own is played
    // for value.
    switch (goal.objective) {
    case PuzzleObjective::EnemyBattle:
        return std::make_unique<ColorStrategy>(enemyTargetColor);
    case PuzzleObjective::Jailbreak:
        // Lockbox alone is enough, as DecoratorStrategy adds the jails itself.
        return std::make_unique<DecoratorStrategy>(TileDecoratorType::Lockbox);
    case PuzzleObjective::IceCream:
        return std::make_unique<PuzzleSimulator::TileTypeStrategy>(TileType::IceCream);
    case PuzzleObjective::Homework:
        return std::make_unique<PuzzleSimulator::TileTypeStrategy>(TileType::Homework);
    case PuzzleObjective::Glaze:
        return std::make_unique<BarrierStrategy>();
    case PuzzleObjective::ItemDrop:
        return std::make_unique<ItemStrategy>();
    default:
        return std::make_unique<PuzzleSimulator::ScoreStrategy>();
    }
}

std::pair<std::unique_ptr<ISimulationStrategy>, std::unique_ptr<ISimulationStrategy>>
SimulationStrategyFactory::CreateStrategy(const PuzzleGoal& goal, TileColor enemyTargetColor) {
    return {GetStrategy(goal.primaryGoal, enemyTargetColor),
            GetStrategy(goal.secondaryGoal, enemyTargetColor)};
}

} // namespace varelon
