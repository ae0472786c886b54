/*
 * Binds the board's rule objects, plain services through the container and components through the
 * scene. Those bound here directly are eager, so they exist without anything asking for them.
 */
#include "board/board_installer.h"

#include "board/goals/puzzle_goal_keeper.h"
#include "board/hints/strategy_installer.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase_manager.h"
#include "board/scoring/score_keeper.h"
#include "board/specials/multiplier_multiplier.h"
#include "platform/engine/scene.h"

namespace varelon {

void BoardRulesInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    StrategyInstaller{}.Install(services);
    services.Bind<ScoreKeeper>().Eager();
    services.Bind<MultiplierMultiplier>(multiplierSound).Eager();
    // Bound under its interface too, so that both requests lead to the same grid.
    scene.BindComponent<PuzzleGrid>(grid).As<IPuzzleGrid>().Eager();
    scene.BindComponent<GridInput>(tileSelectSound).Eager();
    scene.BindComponent<GridPhaseManager>().Eager();
    services.Bind<PuzzleGoalKeeper>().Eager();
    scene.BindComponent<PuzzleFlurry>(flurry).Eager();
}

} // namespace varelon
