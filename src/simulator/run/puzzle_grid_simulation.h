#pragma once

#include "board/level/puzzle_board.h"
#include "simulator/rules/simulation_breaker.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/rules/simulation_shuffler.h"
#include "simulator/rules/simulation_spawner.h"
#include "simulator/run/simulation_battle.h"
#include "simulator/run/simulation_goals.h"
#include "simulator/run/simulation_hint_finder.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace varelon {

/// A simulated run that cannot go on: a cascade that never ends, or a board that no shuffle gives a move.
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays one whole level on plain values, from a seed: the goals' strategies pick each move, the cascade
/// resolves, the enemy takes its turns, the charm fires when full, and a win with turns left plays the
/// flurry. It sends nothing, shows nothing and saves nothing, and the same level, seed, enemy and charm
/// give the same result. One object serves one run.
class PuzzleGridSimulation {
public:
    PuzzleGridSimulation() = default;

    /// Throws `SimulationError` when the run cannot go on.
    SimulationResult RunSimulation(const PuzzleData& level, int seed,
                                   const std::optional<SimulatedBattle>& battle = {},
                                   const SimulatedCharmFactory& charm = {});
    SimulationResult Simulate(int seed, const std::optional<SimulatedBattle>& battle,
                              const SimulatedCharmFactory& charm);

    /// Plays the best swap of two specials that stand together; false when there is none.
    bool ResolveSpecialSwap();

    /// Sets a run up without playing it, for a caller that chooses the moves itself.
    void Begin(const PuzzleData& level, int seed, const std::optional<SimulatedBattle>& battle = {},
               const SimulatedCharmFactory& charm = {});
    /// Plays that swap as the run's next move, as if the goals' strategies had chosen it: its cascade, the
    /// goals' bookkeeping, then the enemy's turn and the charm when they are due. Nothing checks the swap.
    void PlaySwap(Int2 origin, Int2 destination);
    /// The enemy acts now, whatever its count says, and the board settles as after its turn.
    void PlayEnemyTurn();
    /// The charm fires now when it is charged, and the board settles as after a move's firing.
    void PlayCharm();

    /// How often the board is shuffled for a move before the run gives up.
    static constexpr int kMaxShuffles = 100;
    /// Breaking steps in one cascade before the board counts as locked.
    static constexpr int kMaxChainSteps = 101;

    const SimulatedGrid& Tiles() const {
        return tiles;
    }

    // The run's workers and state, in the order in which they are set up.
    SimulationGoalKeeper goalKeeper;
    SimulationScoreKeeper scoreKeeper;
    SimulationMoveTracker moveTracker;
    std::unique_ptr<ISimulatedCharm> jewelTracker;
    SimulationSpecialSwaps specialSwapper;
    SimulationSpawner spawner;
    SimulationMover mover;
    SimulationMatcher matcher;
    SimulationBreaker breaker;
    SimulationTransformer transformer;
    SimulationHintFinder hintFinder;
    SimulationShuffler shuffler;
    SimulatedGridDecorators gridDecorators;

private:
    void Startup(int seed, const std::optional<SimulatedBattle>& battle, const SimulatedCharmFactory& charm);
    void RunLoop();
    void PlayMove();
    void PlayHint(const Hint& hint);
    void ResolveSwap(const Hint& hint);
    void ResolveMatchesInGrid();
    void ApplyResolution(BreakResolution& resolution);
    void ResolveEnemyTurn();
    void SettleEnemyTurn();
    void ResolvePlayerAbility();
    void ResolveFlurry();
    void TransformForFlurry(int count);
    BreakResolution BreakForFlurry();
    void GatherResults(SimulationResult& result);
    std::vector<TilePosMatch> HintMatches(const SimulatedGrid& grid,
                                          const SimulatedGridDecorators& decorators);
    void ClearMove();
    bool HasHoles() const;

    std::unique_ptr<SimulationEnemyBattle> enemy;
    std::vector<SimulatedTile> brokenTiles;
    std::vector<SimulatedGridDecorator> brokenDecorators;
    PuzzleData data;
    SimulatedGrid tiles;
    int chainCount = 0;
    int flurryChain = 0;
};

/// Runs a level asset's simulation: the entry point for tools that play levels many times.
class Simulation {
public:
    explicit Simulation(const PuzzleBoard& board) : boardData(board.data) {}

    /// The charm, when given, plays at the level that its factory was made for.
    SimulationResult RunSimulation(int seed, const std::optional<SimulatedBattle>& battle = {},
                                   const SimulatedCharmFactory& charm = {}) const;

    PuzzleData boardData;
};

/// Makes one output of one input by the function that it keeps.
template <class Input, class Output>
class SimulationFactory {
public:
    explicit SimulationFactory(std::function<Output(const Input&)> create)
        : creationFunction(std::move(create)) {}

    Output Create(const Input& input) const {
        return creationFunction(input);
    }

private:
    std::function<Output(const Input&)> creationFunction;
};

} // namespace varelon
