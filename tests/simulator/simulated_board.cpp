/*
 * Turns rows of characters into a simulated grid and back, so a test can state a board and check
 * the result as text. Both directions build the same legend, with the caller's extra entries laid
 * over the plain tiles, and both flip the vertical axis, since the first row is the top while y =
 * 0 is the bottom.
 */
#include "simulated_board.h"

namespace varelon {

namespace {

SimLegend WithPlain(const SimLegend& extra) {
    SimLegend legend = {{'R', Plain(TileColor::Red)},    {'K', Plain(TileColor::Black)},
                        {'G', Plain(TileColor::Green)},  {'P', Plain(TileColor::Purple)},
                        {'O', Plain(TileColor::Orange)}, {'Y', Plain(TileColor::Yellow)}};
    // An extra entry replaces a plain one that has the same character.
    for (const auto& [c, data] : extra)
        legend[c] = data;
    return legend;
}

} // namespace

SimulatedGrid SimBoard(const std::vector<std::string>& rows, const SimLegend& extra) {
    const SimLegend legend = WithPlain(extra);
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    const int width = static_cast<int>(rows.front().size());
    SimulatedGrid grid(width, height);
    for (int y = 0; y < height; ++y) {
        // With three rows, y = 0 reads rows[2] and y = 2 reads rows[0].
        const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // Skipped cells keep the state the grid's constructor gave them, which is a hole.
            if (c == '_') continue;
            // A character absent from the legend makes at() throw std::out_of_range.
            grid.At(x, y) =
                c == '.' ? SimulatedTile(TileData{}, {x, y}) : SimulatedTile(legend.at(c), {x, y});
        }
    }
    return grid;
}

std::vector<std::string> SimRows(const SimulatedGrid& grid, const SimLegend& extra) {
    const SimLegend legend = WithPlain(extra);
    std::vector<std::string> rows;
    for (int y = grid.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < grid.Width(); ++x) {
            const SimulatedTile& tile = grid.At(x, y);
            char c = '?';
            if (tile.IsEmpty()) {
                c = '.';
            } else if (tile.tileLife == 0) {
                c = '_';
            } else {
                // Legend data goes through the SimulatedTile constructor before it is compared, as
                // the board's did. The loop runs to the end, so when two keys match, the higher
                // character wins.
                for (const auto& [key, data] : legend) {
                    const SimulatedTile built(data, {x, y});
                    if (built.tileData == tile.tileData) c = key;
                }
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace varelon
