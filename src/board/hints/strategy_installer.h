#pragma once

#include "board/hints/puzzle_strategy.h"
#include "platform/di/container.h"

#include <memory>

namespace varelon {

/// Makes the strategy for one of a level's objectives.
using StrategyFactory = Factory<std::unique_ptr<IMatchStrategy>(PuzzleObjective)>;

/// Binds the strategy factory and the level's `PuzzleStrategy`, made at once.
struct StrategyInstaller {
    /// Every objective is served by counting tiles.
    static std::unique_ptr<IMatchStrategy> CreateStrategyForGoal(Container& container,
                                                                 PuzzleObjective objective);

    void Install(Container& services) const;
};

} // namespace varelon
