/*
 * Permutes the movable tiles of a board among the cells they already occupy, so every other cell
 * is left untouched. The plain shuffles copy the tiles of a rectangle, shuffle their cells and
 * write the copies back. The stable shuffle instead shuffles the tiles and deals them out cell by
 * cell, tracking colours in a separate grid to avoid runs of three, then repairs the cells where
 * no tile fitted. `Init` must run before any shuffle, because the list shuffle dereferences the
 * generator.
 */
#include "simulator/rules/simulation_shuffler.h"

#include <algorithm>

namespace varelon {

namespace {

using ColorGrid = std::vector<TileColor>;

TileColor At(const ColorGrid& colors, const SimulatedGrid& grid, int x, int y) {
    // Columns lie one after another, each from y = 0: with a height of 9, cell (2, 3) is entry 2 *
    // 9 + 3 = 21. `Set` must use the same layout.
    return colors[static_cast<std::size_t>(x) * static_cast<std::size_t>(grid.Height()) +
                  static_cast<std::size_t>(y)];
}

void Set(ColorGrid& colors, const SimulatedGrid& grid, Int2 cell, TileColor color) {
    colors[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(grid.Height()) +
           static_cast<std::size_t>(cell.y)] = color;
}

// The colours that would complete a run of three with colours already fixed.
TileColor BadColors(const ColorGrid& c, const SimulatedGrid& grid, Int2 cell) {
    const int x = cell.x;
    const int y = cell.y;
    const int w = grid.Width();
    const int h = grid.Height();
    TileColor bad = TileColor::None;
    // A cell can be the middle or either end of a run, which gives three pairs of neighbours along
    // each axis. The colour bits that both tiles of a pair share are bad, and a cell still at None
    // adds nothing. The bounds keep each pair on the board: at x = 0 only the pair to the right is
    // read.
    if (x >= 1 && x <= w - 2) bad = bad | (At(c, grid, x - 1, y) & At(c, grid, x + 1, y));
    if (x >= 2) bad = bad | (At(c, grid, x - 1, y) & At(c, grid, x - 2, y));
    if (x <= w - 3) bad = bad | (At(c, grid, x + 1, y) & At(c, grid, x + 2, y));
    if (y >= 1 && y <= h - 2) bad = bad | (At(c, grid, x, y - 1) & At(c, grid, x, y + 1));
    if (y >= 2) bad = bad | (At(c, grid, x, y - 1) & At(c, grid, x, y - 2));
    if (y <= h - 3) bad = bad | (At(c, grid, x, y + 1) & At(c, grid, x, y + 2));
    return bad;
}

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

void Place(SimulatedTile tile, Int2 cell, SimulatedGrid& grid) {
    tile.Move(cell);
    grid.At(cell) = tile;
}

} // namespace

void SimulationShuffler::Init(int seed) {
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended: -1 seeds with
    // 4294967295.
    random.emplace(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

bool SimulationShuffler::IsMovable(const SimulatedTile& tile) {
    return IsLive(tile) && HasAny(tile.type(), TileType::Basic) && !tile.Static();
}

void SimulationShuffler::ShuffleStable(SimulatedGrid& grid) {
    // None marks the cells that hold no fixed colour: holes, and movable cells until a tile is
    // dealt to them.
    ColorGrid colors(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height()),
                     TileColor::None);
    std::vector<SimulatedTile> movable;
    std::vector<Int2> cells;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (IsMovable(tile)) {
                movable.push_back(tile);
                cells.push_back({x, y});
            } else if (IsLive(tile)) {
                Set(colors, grid, {x, y}, tile.color());
            }
        }
    }
    ShuffleList(movable);

    // The movable tiles are placed only into the cells that held them, so none is doubled, lost or moved
    // onto a tile that must stay. A stuck cell keeps what it held until a left tile is exchanged into it.
    std::vector<Int2> stuck;
    std::vector<SimulatedTile> stuckTiles;
    for (const Int2 cell : cells) {
        const TileColor bad = BadColors(colors, grid, cell);
        // Each cell takes at most one tile and there are as many tiles as cells, so the list
        // cannot be empty here.
        auto pick = movable.begin();
        if (bad != TileColor::None) {
            // Takes the first tile in shuffled order that shares no bad bit. With two reds to the
            // left and red, blue, red remaining, blue is placed and both reds wait for later
            // cells.
            pick = std::ranges::find_if(
                movable, [bad](const SimulatedTile& tile) { return !Matches(tile.color(), bad); });
            if (pick == movable.end()) {
                // The cell's colour stays None, so it does not restrict the cells dealt after it.
                stuck.push_back(cell);
                continue;
            }
        }
        // Copied first, since erasing invalidates the iterator.
        const SimulatedTile placed = *pick;
        movable.erase(pick);
        Place(placed, cell, grid);
        Set(colors, grid, cell, placed.color());
    }

    // The stuck cells still hold tiles of before the shuffle, some of which were placed elsewhere too.
    // Each left tile goes into a stuck cell: by exchange where one fits, else straight in, so every tile
    // stays on the board exactly once.
    std::vector<bool> filled(stuck.size(), false);
    std::vector<SimulatedTile> unplaced;
    // As many tiles are left as there are stuck cells, and each exchange uses up one of both.
    for (const SimulatedTile& left : movable) {
        bool placed = false;
        for (std::size_t s = 0; s < stuck.size() && !placed; ++s) {
            if (filled[s]) continue;
            const Int2 stuckCell = stuck[s];
            const TileColor badStuck = BadColors(colors, grid, stuckCell);
            std::optional<Int2> chosen;
            for (int x = 0; x < grid.Width(); ++x) {
                for (int y = 0; y < grid.Height(); ++y) {
                    const Int2 cell{x, y};
                    // Stuck cells are passed over as partners, even filled ones: an unfilled one
                    // still shows a stale tile that may also stand elsewhere.
                    if (cell == stuckCell || std::ranges::find(stuck, cell) != stuck.end()) continue;
                    const SimulatedTile& tile = grid.At(cell);
                    // The partner's tile must suit the stuck cell, and the left tile must suit the
                    // partner's cell.
                    if (!IsMovable(tile) || Matches(tile.color(), badStuck)) continue;
                    if (HasAny(left.color(), BadColors(colors, grid, cell))) continue;
                    chosen = cell;
                    // Leaves only the column, and the search goes on to the next one, so the final
                    // choice is the lowest fitting cell of the rightmost column that has one.
                    break;
                }
            }
            if (!chosen) continue;
            // The partner's tile is copied before the left tile overwrites it.
            const SimulatedTile former = grid.At(*chosen);
            Place(left, *chosen, grid);
            Place(former, stuckCell, grid);
            Set(colors, grid, *chosen, left.color());
            Set(colors, grid, stuckCell, former.color());
            filled[s] = true;
            placed = true;
        }
        if (!placed) unplaced.push_back(left);
    }
    // The unfilled stuck cells and the unplaced tiles are equal in number: of three stuck cells
    // with one exchanged, two tiles go into two cells. No colour is tested here, so runs may form,
    // but no stale tile remains.
    for (std::size_t s = 0, u = 0; s < stuck.size() && u < unplaced.size(); ++s) {
        if (filled[s]) continue;
        Place(unplaced[u++], stuck[s], grid);
        Set(colors, grid, stuck[s], grid.At(stuck[s]).color());
    }
}

void SimulationShuffler::ShuffleTiles(std::vector<Int2>& positions, const std::vector<SimulatedTile>& tiles,
                                      SimulatedGrid& grid) {
    // Reorders the caller's list too. It needs at least as many positions as tiles, since both are
    // read at the same index.
    ShuffleList(positions);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        Place(tiles[i], positions[i], grid);
}

void SimulationShuffler::ShuffleMovable(Int2 first, Int2 last, SimulatedGrid& grid) {
    std::vector<SimulatedTile> tiles;
    std::vector<Int2> positions;
    // Both corners are included. All tiles are copied before the first write, so overwriting a
    // cell loses none.
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) {
            if (!IsMovable(grid.At(x, y))) continue;
            tiles.push_back(grid.At(x, y));
            positions.push_back({x, y});
        }
    }
    ShuffleTiles(positions, tiles, grid);
}

void SimulationShuffler::ShuffleUnstable(SimulatedGrid& grid) {
    ShuffleMovable({0, 0}, {grid.Width() - 1, grid.Height() - 1}, grid);
}

void SimulationShuffler::ShuffleRow(int row, SimulatedGrid& grid) {
    ShuffleMovable({0, row}, {grid.Width() - 1, row}, grid);
}

void SimulationShuffler::ShuffleColumn(int column, SimulatedGrid& grid) {
    ShuffleMovable({column, 0}, {column, grid.Height() - 1}, grid);
}

} // namespace varelon
