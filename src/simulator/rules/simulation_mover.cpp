#include "simulator/rules/simulation_mover.h"

#include "simulator/rules/simulation_breaker.h"
#include "simulator/rules/simulation_spawner.h"

#include <algorithm>
#include <array>

namespace varelon {

namespace {

// Boards are at most this wide; a wider one is settled without the shortcut below.
constexpr int kMaxColumns = 16;

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

bool IsMovable(const SimulatedTile& tile) {
    return IsLive(tile) && !tile.Static();
}

} // namespace

BreakResult SimulationMover::SwapTiles(Int2 origin, Int2 destination, SimulatedGrid& grid) const {
    SimulatedTile actor = grid.At(origin);
    SimulatedTile target = grid.At(destination);
    actor.Move(destination);
    target.Move(origin);
    grid.At(destination) = actor;
    grid.At(origin) = target;
    return SpecialBreakResults::GetSpecialBreak(actor, target);
}

Int2 SimulationMover::DropTile(Int2 cell, const SimulatedGrid& grid) const {
    Int2 lowest = cell;
    for (int y = cell.y; y >= 0; --y) {
        const SimulatedTile& tile = grid.At(cell.x, y);
        if (!tile.IsEmpty() && tile.tileLife == 0) {
            lowest = {cell.x, y};
        } else if (!tile.IsEmpty() && tile.Static()) {
            break;
        }
    }
    return lowest;
}

void SimulationMover::MoveTile(Int2 from, Int2 to, SimulatedGrid& grid) const {
    SimulatedTile tile = grid.At(from);
    tile.Move(to);
    grid.At(to) = tile;
    grid.At(from) = SimulatedTile(brokenData, from);
}

void SimulationMover::DropTilesFirstPass(SimulatedGrid& grid) const {
    DropColumns(grid, 0, grid.Width());
}

void SimulationMover::DropColumns(SimulatedGrid& grid, int firstColumn, int endColumn) const {
    // One walk up each column, keeping the lowest hole that a falling tile can reach: what `DropTile` would
    // find for each tile in turn, without scanning the column again for each.
    const int height = grid.Height();
    for (int x = firstColumn; x < endColumn; ++x) {
        // A column's cells lie side by side, from the bottom.
        const SimulatedTile* column = &grid.At(x, 0);
        int lowestHole = -1;
        for (int y = 0; y < height; ++y) {
            const SimulatedTile& tile = column[y];
            // Below the first hole a tile, static or not, stays where it is.
            if (lowestHole < 0 && tile.tileLife != 0) continue;
            if (tile.IsEmpty()) continue;
            if (tile.tileLife == 0) {
                if (lowestHole < 0) lowestHole = y;
                continue;
            }
            if (tile.Static()) {
                lowestHole = -1;
                continue;
            }
            if (lowestHole < 0) continue;

            MoveTile({x, y}, {x, lowestHole}, grid);
            // The cells between are holes or empty cells; the next hole above is the new lowest.
            int next = lowestHole + 1;
            while (next < y && !(column[next].tileLife == 0 && !column[next].IsEmpty()))
                ++next;
            lowestHole = next;
        }
    }
}

int SimulationMover::SlideColumn(SimulatedGrid& grid, int firstColumn, int endColumn) const {
    const auto isFree = [&grid](Int2 cell) {
        return SimulationExtensions::ContainsPoint(grid, cell) && grid.At(cell).tileLife == 0;
    };

    // The lowest cell of each column with no life in it, or the height when there is none. A tile can slide
    // only into a row below its own, so one whose neighbours have no such cell below it stays, and its fall
    // need not be traced. Slides only ever fill such cells, so a value is at worst too low, which tests more.
    std::array<int, kMaxColumns> lowestFree{};
    const int width = std::min({grid.Width(), kMaxColumns, endColumn + 1});
    for (int x = std::max(0, firstColumn - 1); x < width; ++x) {
        // Down the whole column, so that the search takes no branch on the board.
        const SimulatedTile* column = &grid.At(x, 0);
        int lowest = grid.Height();
        for (int y = grid.Height() - 1; y >= 0; --y)
            lowest = column[y].tileLife == 0 ? y : lowest;
        lowestFree[static_cast<std::size_t>(x)] = lowest;
    }
    const auto mayReach = [&](int x, int y) {
        if (grid.Width() > kMaxColumns) return true;
        const bool left = x > 0 && lowestFree[static_cast<std::size_t>(x - 1)] < y;
        const bool right = x + 1 < grid.Width() && lowestFree[static_cast<std::size_t>(x + 1)] < y;
        return left || right;
    };

    for (int x = firstColumn; x < endColumn; ++x) {
        bool slid = false;
        // No tile at or below the lower of the neighbours' lowest free cells can reach one.
        int start = 0;
        if (grid.Width() <= kMaxColumns) {
            const int left = x > 0 ? lowestFree[static_cast<std::size_t>(x - 1)] : grid.Height();
            const int right =
                x + 1 < grid.Width() ? lowestFree[static_cast<std::size_t>(x + 1)] : grid.Height();
            start = std::min(left, right) + 1;
        }
        for (int y = start; y < grid.Height(); ++y) {
            if (!mayReach(x, y) || !IsMovable(grid.At(x, y))) continue;
            int b = y;
            while (b > 0 && !IsLive(grid.At(x, b - 1)))
                --b;
            if (b == 0) continue;

            for (const int side : {-1, 1}) {
                const Int2 diagonal{x + side, b - 1};
                if (!isFree(diagonal)) continue;
                MoveTile({x, y}, DropTile(diagonal, grid), grid);
                slid = true;
                break;
            }
        }
        if (slid) return x;
    }
    return -1;
}

bool SimulationMover::DropTilesSecondPass(SimulatedGrid& grid) const {
    if (SlideColumn(grid, 0, grid.Width()) < 0) return false;
    DropTilesFirstPass(grid);
    return true;
}

void SimulationMover::SettleSlides(SimulatedGrid& grid, bool spawn, int firstColumn, int endColumn) const {
    // Entered settled: nothing falls straight anywhere. A column's slides change only that column and its
    // two neighbours, so only those fall again, and only the columns up to two either side of it, whose
    // neighbourhoods changed, may have a slide that they did not have. Spawning may fill any column, so a
    // board that spawns is searched to its right edge.
    int from = firstColumn;
    int end = spawn ? grid.Width() : endColumn;
    while (true) {
        const int column = SlideColumn(grid, from, end);
        if (column >= 0) DropColumns(grid, std::max(0, column - 1), std::min(grid.Width(), column + 2));
        if (spawn && spawner) spawner->SpawnMissingTiles(grid);
        if (column < 0) return;
        from = std::max(0, column - 2);
        end = std::min(grid.Width(), std::max(end, column + 3));
    }
}

void SimulationMover::DropTiles(SimulatedGrid& grid) const {
    DropTilesFirstPass(grid);
    if (spawner) spawner->SpawnMissingTiles(grid);
    SettleSlides(grid, true, 0, grid.Width());
}

void SimulationMover::SimulateDropTiles(SimulatedGrid& grid) const {
    DropTilesFirstPass(grid);
    SettleSlides(grid, false, 0, grid.Width());
}

void SimulationMover::SimulateDropColumns(SimulatedGrid& grid, int firstColumn, int endColumn) const {
    // A slide needs a changed column beside it: the settled ones neither fall nor slide into each other.
    DropColumns(grid, firstColumn, endColumn);
    SettleSlides(grid, false, std::max(0, firstColumn - 1), std::min(grid.Width(), endColumn + 1));
}

} // namespace varelon
