#include "simulator/rules/simulation_matcher.h"

#include <array>
#include <bit>

namespace varelon {

namespace {

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

// One line of cells, along x for rows or along y for columns, read from the flat colours: a cell's colour
// when it holds a live tile, else none. Each tile of a run is compared with the run's first tile, not with
// its neighbour.
void FindRuns(const SimulatedGrid& grid, const std::vector<std::uint8_t>& colors, bool rows,
              std::vector<Match>& found) {
    const int height = grid.Height();
    const int lines = rows ? height : grid.Width();
    const int length = rows ? grid.Width() : height;
    const int lineStride = rows ? 1 : height;
    const int step = rows ? height : 1;
    const auto allColors = ToUnderlying(TileColor::AllColors);
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t* cells = colors.data() + static_cast<std::ptrdiff_t>(line) * lineStride;
        const auto colorAt = [cells, step](int i) { return cells[static_cast<std::ptrdiff_t>(i) * step]; };
        int i = 0;
        while (i < length - 2) {
            const std::uint8_t first = colorAt(i);
            if (first != allColors && (first & allColors) == 0) {
                ++i;
                continue;
            }
            int run = 1;
            while (i + run < length) {
                const std::uint8_t next = colorAt(i + run);
                if (next != first && (next & first) == 0) break;
                ++run;
            }
            if (run >= 3) {
                Match match;
                match.tiles.reserve(static_cast<std::size_t>(run));
                for (int k = 0; k < run; ++k)
                    match.tiles.push_back(rows ? grid.At(i + k, line) : grid.At(line, i + k));
                found.push_back(std::move(match));
            }
            i += run;
        }
    }
}

} // namespace

void SimulationMatcher::LayColors(const SimulatedGrid& grid) {
    colors.resize(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height()));
    std::size_t i = 0;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            colors[i++] = IsLive(tile) ? ToUnderlying(tile.color()) : std::uint8_t{0};
        }
    }
}

bool SimulationMatcher::MayHaveRuns(const SimulatedGrid& grid) const {
    // A board whose colours are each one of the six plain bits has a run only where three cells in a line
    // share one of them; any other board is searched in full.
    const std::size_t cells = colors.size();
    if (cells > 128) return true;
    using Mask = unsigned __int128;
    std::array<Mask, 6> bits{};
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint8_t color = colors[i];
        if (color == 0) continue;
        if ((color & (color - 1)) != 0) return true;
        const int bit = std::countr_zero(color);
        if (bit < 6) bits[static_cast<std::size_t>(bit)] |= Mask{1} << i;
    }
    const int height = grid.Height();
    // Column runs may not start in the top two rows, where they would wrap into the next column.
    Mask columnStarts = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        if (static_cast<int>(i % static_cast<std::size_t>(height)) < height - 2) columnStarts |= Mask{1} << i;
    }
    for (const Mask mask : bits) {
        const Mask rows = mask & (mask >> height) & (mask >> (2 * height));
        const Mask columns = mask & (mask >> 1) & (mask >> 2) & columnStarts;
        if ((rows | columns) != 0) return true;
    }
    return false;
}

std::vector<Match> SimulationMatcher::GetHorizontalMatches(const SimulatedGrid& grid) {
    LayColors(grid);
    std::vector<Match> found;
    FindRuns(grid, colors, true, found);
    return found;
}

std::vector<Match> SimulationMatcher::GetVerticalMatches(const SimulatedGrid& grid) {
    LayColors(grid);
    std::vector<Match> found;
    FindRuns(grid, colors, false, found);
    return found;
}

std::vector<Match> SimulationMatcher::GetDropMatches(const SimulatedGrid& grid) const {
    std::vector<Match> found;
    AddDropMatches(grid, found);
    return found;
}

void SimulationMatcher::AddDropMatches(const SimulatedGrid& grid, std::vector<Match>& found) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (tile.IsEmpty()) continue;
            if (!IsLive(tile) || !HasAny(tile.type(), TileType::Dropstacle)) break;
            found.push_back(Match({tile}));
        }
    }
}

std::vector<Match>& SimulationMatcher::GetMatches(const SimulatedGrid& grid) {
    matchCache.clear();
    horizontal.clear();
    vertical.clear();
    LayColors(grid);
    if (MayHaveRuns(grid)) {
        FindRuns(grid, colors, true, horizontal);
        FindRuns(grid, colors, false, vertical);
    }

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
    AddDropMatches(grid, matchCache);
    return matchCache;
}

} // namespace varelon
