/*
 * Every objective, whatever its value, gets a tile-counting strategy through one factory, which is
 * bound by itself and also handed to the eager PuzzleStrategy.
 */
#include "board/hints/strategy_installer.h"

namespace varelon {

std::unique_ptr<IMatchStrategy> StrategyInstaller::CreateStrategyForGoal(Container& container,
                                                                         PuzzleObjective) {
    return container.Create<TileCountStrategy>();
}

void StrategyInstaller::Install(Container& services) const {
    Container* container = &services;
    // The lambda keeps a bare pointer to the container, which must outlive every copy of the
    // factory.
    const StrategyFactory factory(
        [container](PuzzleObjective objective) { return CreateStrategyForGoal(*container, objective); });
    services.BindFactory(factory);
    services.Bind<PuzzleStrategy>(PuzzleStrategy::Factory(factory)).Eager();
}

} // namespace varelon
