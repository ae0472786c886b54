#pragma once

#include "simulator/rules/simulation_records.h"

#include <vector>

namespace varelon {

/// Finds the runs of three or more on a simulated board, and the collectible items that have reached the
/// bottom.
class SimulationMatcher {
public:
    /// The horizontal runs, each grown by the vertical runs that share a tile with it, then the vertical runs
    /// left over, then the collected items. The list is reused by the next search.
    std::vector<Match>& GetMatches(const SimulatedGrid& grid);

    std::vector<Match> GetHorizontalMatches(const SimulatedGrid& grid) const;
    std::vector<Match> GetVerticalMatches(const SimulatedGrid& grid) const;
    /// Items resting on the bottom, or on a stack of items there, one a match.
    std::vector<Match> GetDropMatches(const SimulatedGrid& grid) const;

private:
    std::vector<Match> matchCache;
};

} // namespace varelon
