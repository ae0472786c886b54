#pragma once

#include "simulator/rules/simulation_records.h"

#include <cstdint>
#include <vector>

namespace varelon {

/// Finds the runs of three or more on a simulated board, and the collectible items that have reached the
/// bottom.
class SimulationMatcher {
public:
    /// The horizontal runs, each grown by the vertical runs that share a tile with it, then the vertical runs
    /// left over, then the collected items. The list is reused by the next search.
    std::vector<Match>& GetMatches(const SimulatedGrid& grid);

    std::vector<Match> GetHorizontalMatches(const SimulatedGrid& grid);
    std::vector<Match> GetVerticalMatches(const SimulatedGrid& grid);
    /// Items resting on the bottom, or on a stack of items there, one a match.
    std::vector<Match> GetDropMatches(const SimulatedGrid& grid) const;

private:
    /// Of each cell in grid order: its colour when it holds a live tile, else none.
    void LayColors(const SimulatedGrid& grid);
    /// False only when the laid colours surely hold no run of three.
    bool MayHaveRuns(const SimulatedGrid& grid) const;
    static void AddDropMatches(const SimulatedGrid& grid, std::vector<Match>& found);

    std::vector<Match> matchCache;
    std::vector<Match> horizontal;
    std::vector<Match> vertical;
    std::vector<std::uint8_t> colors;
};

} // namespace varelon
