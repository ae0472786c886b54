#pragma once

#include "board/level/puzzle_board.h"
#include "platform/library/random.h"
#include "simulator/rules/simulation_records.h"

#include <memory>
#include <utility>
#include <vector>

namespace varelon {

/// How the simulated player picks a move for one goal, from the valued moves of the board: greedily, by
/// what each move's valuation says it would take.
class ISimulationStrategy {
public:
    virtual ~ISimulationStrategy() = default;
    /// The list is never empty.
    virtual const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                                    const SimulatedGridDecorators& gridDecorators) = 0;
};

/// The moves that take most tiles of the enemy's weak colour.
class ColorStrategy final : public ISimulationStrategy {
public:
    explicit ColorStrategy(TileColor color) : targetColor(color) {}
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;

    TileColor targetColor;
};

/// The moves that hit most jails or lockboxes.
class DecoratorStrategy final : public ISimulationStrategy {
public:
    explicit DecoratorStrategy(TileDecoratorType type) : decoratorType(type) {}
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;

    TileDecoratorType decoratorType;
};

/// The moves that hit most glaze, else those under most glaze.
class BarrierStrategy final : public ISimulationStrategy {
public:
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;
};

/// The moves under most items, which bring them down.
class ItemStrategy final : public ISimulationStrategy {
public:
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;
};

namespace PuzzleSimulator {

/// The moves that take most tiles of one kind: ice creams or homework.
class TileTypeStrategy final : public ISimulationStrategy {
public:
    explicit TileTypeStrategy(TileType type) : tileType(type) {}
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;

    TileType tileType;
};

/// The move of highest value, the last found among equals.
class ScoreStrategy final : public ISimulationStrategy {
public:
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;
};

/// Any move, from a generator of its own.
class RandomStrategy final : public ISimulationStrategy {
public:
    explicit RandomStrategy(int seed)
        : random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) {}
    const Hint& GetBestHint(const std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators) override;

    Random random;
};

} // namespace PuzzleSimulator

namespace SimulationStrategyFactory {

/// The strategies of the primary and the secondary goal; the enemy's weak colour aims a battle goal's.
std::pair<std::unique_ptr<ISimulationStrategy>, std::unique_ptr<ISimulationStrategy>>
CreateStrategy(const PuzzleGoal& goal, TileColor enemyTargetColor);
std::unique_ptr<ISimulationStrategy> GetStrategy(const GoalThreshold& goal, TileColor enemyTargetColor);
bool IsObjectiveType(const GoalThreshold& goal, PuzzleObjective objective);

} // namespace SimulationStrategyFactory

/// The move of highest value, the last found among equals.
const Hint& ValuePick(const std::vector<Hint>& hints);

} // namespace varelon
