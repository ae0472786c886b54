#include "simulator/rules/simulation_matcher.h"

namespace varelon {

namespace {

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

// One line of cells, along x for rows or along y for columns. Each tile of a run is compared with the run's
// first tile, not with its neighbour.
template <class CellAt>
void FindRuns(int lines, int length, CellAt cellAt, std::vector<Match>& found) {
    for (int line = 0; line < lines; ++line) {
        int i = 0;
        while (i < length - 2) {
            const SimulatedTile& first = cellAt(line, i);
            if (!IsLive(first) || !Matches(first.color(), TileColor::AllColors)) {
                ++i;
                continue;
            }
            int run = 1;
            while (i + run < length) {
                const SimulatedTile& next = cellAt(line, i + run);
                if (!IsLive(next) || !Matches(next.color(), first.color())) break;
                ++run;
            }
            if (run >= 3) {
                Match match;
                match.tiles.reserve(static_cast<std::size_t>(run));
                for (int k = 0; k < run; ++k)
                    match.tiles.push_back(cellAt(line, i + k));
                found.push_back(std::move(match));
            }
            i += run;
        }
    }
}

} // namespace

std::vector<Match> SimulationMatcher::GetHorizontalMatches(const SimulatedGrid& grid) const {
    std::vector<Match> found;
    FindRuns(
        grid.Height(), grid.Width(), [&grid](int y, int x) -> const SimulatedTile& { return grid.At(x, y); },
        found);
    return found;
}

std::vector<Match> SimulationMatcher::GetVerticalMatches(const SimulatedGrid& grid) const {
    std::vector<Match> found;
    FindRuns(
        grid.Width(), grid.Height(), [&grid](int x, int y) -> const SimulatedTile& { return grid.At(x, y); },
        found);
    return found;
}

std::vector<Match> SimulationMatcher::GetDropMatches(const SimulatedGrid& grid) const {
    std::vector<Match> found;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (tile.IsEmpty()) continue;
            if (!IsLive(tile) || !HasAny(tile.type(), TileType::Dropstacle)) break;
            found.push_back(Match({tile}));
        }
    }
    return found;
}

std::vector<Match>& SimulationMatcher::GetMatches(const SimulatedGrid& grid) {
    matchCache.clear();
    std::vector<Match> horizontal = GetHorizontalMatches(grid);
    std::vector<Match> vertical = GetVerticalMatches(grid);

    for (Match& match : horizontal) {
        for (std::size_t i = vertical.size(); i-- > 0;) {
            if (!vertical[i].Overlaps(match.tiles)) continue;
            match.tiles = match.MergeMatchList(vertical[i].tiles);
            vertical.erase(vertical.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    for (Match& match : horizontal)
        matchCache.push_back(std::move(match));
    for (Match& match : vertical)
        matchCache.push_back(std::move(match));
    for (Match& match : GetDropMatches(grid))
        matchCache.push_back(std::move(match));
    return matchCache;
}

} // namespace varelon
