#include "board/level/puzzle_board.h"
#include "simulator/run/puzzle_grid_simulation.h"

#include <benchmark/benchmark.h>

namespace varelon {
namespace {

/// Whole simulated levels on a 9 × 9 board of six colours: 25 moves each, for a score that is never
/// reached, with no charm and no enemy. Each thread plays its own runs, as a tool that plays a level many
/// times would.
void SimulatedLevel(benchmark::State& state) {
    PuzzleData level(9, 9);
    level.puzzleGoal.turnCount = 25;
    level.puzzleGoal.primaryGoal = {.objective = PuzzleObjective::Score, .goalValue = 100'000'000};
    level.puzzleGoal.secondaryGoal = {};

    int seed = state.thread_index() * 1'000'003;
    std::int64_t moves = 0;
    std::int64_t failed = 0;
    for (auto _ : state) {
        PuzzleGridSimulation simulation;
        try {
            const SimulationResult result = simulation.RunSimulation(level, ++seed);
            moves += result.moveCount;
            benchmark::DoNotOptimize(result.totalScore);
        } catch (const SimulationError&) {
            // A board that has run out of moves for good: what it played is not counted.
            ++failed;
        }
    }
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["failed_runs"] = static_cast<double>(failed);
}
BENCHMARK(SimulatedLevel)->Name("Simulator/Level")->Threads(1)->Threads(8)->UseRealTime();

} // namespace
} // namespace varelon
