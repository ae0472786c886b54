#pragma once

#include "simulator/rules/simulation_records.h"

#include <array>
#include <cstddef>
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
    /// False only when the laid colours surely hold no run of three in that row or column.
    bool LineMayHaveRun(bool rows, int line) const;
    void FindRuns(const SimulatedGrid& grid, const std::vector<std::uint8_t>& colors, bool rows,
                  std::vector<Match>& found);
    static void AddDropMatches(const SimulatedGrid& grid, std::vector<Match>& found);

    std::vector<Match> matchCache;
    /// The tile lists of the matches of the last search, for the next.
    TileListPool tileLists;
    std::vector<Match> horizontal;
    std::vector<Match> vertical;
    std::vector<std::uint8_t> colors;
    /// The cells of the board that the colours were last laid for; those past them stay of no colour.
    std::size_t laidCells = 0;

    // On boards of at most `kMaskCells` cells and 64 rows whose colours are each one bit: the cells of each
    // colour bit, and the cells where a run of three of one bit starts along a row or up a column.
    using CellMask = unsigned __int128;
    static constexpr std::size_t kMaskCells = 128;
    bool masked = false;
    std::array<CellMask, 8> colorBits{};
    CellMask rowRunStarts = 0;
    CellMask columnRunStarts = 0;
    int maskWidth = -1;
    int maskHeight = -1;
    CellMask columnStarts = 0;
    CellMask rowLines = 0;
};

} // namespace varelon
