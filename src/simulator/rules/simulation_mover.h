#pragma once

#include "simulator/rules/simulation_records.h"

namespace varelon {

class SimulationSpawner;

/// Swaps two tiles of a simulated board and lets tiles fall straight down and slide diagonally into holes.
/// Static tiles never move, and nothing falls past one.
class SimulationMover {
public:
    /// With a spawner, `DropTiles` fills the holes it reaches; without, it leaves them.
    void Initialize(SimulationSpawner* tileSpawner) {
        spawner = tileSpawner;
    }

    /// Exchanges the two tiles, unchecked, and returns the effect of the pair: the actor is the tile that
    /// moved from the origin.
    BreakResult SwapTiles(Int2 origin, Int2 destination, SimulatedGrid& grid) const;

    /// Falls, slides and spawns until the board is settled.
    void DropTiles(SimulatedGrid& grid) const;
    /// Falls and slides, without spawning or drawing.
    void SimulateDropTiles(SimulatedGrid& grid) const;
    /// The same on a board that was settled before the columns from the first to before the end changed:
    /// only those columns can fall, and no slide can start left of their left neighbour.
    void SimulateDropColumns(SimulatedGrid& grid, int firstColumn, int endColumn) const;

    void DropTilesFirstPass(SimulatedGrid& grid) const;
    /// Whether any tile slid.
    bool DropTilesSecondPass(SimulatedGrid& grid) const;
    /// The lowest hole of the column below the cell that no static tile hides, or the cell itself.
    Int2 DropTile(Int2 cell, const SimulatedGrid& grid) const;

    /// What a vacated cell holds.
    TileData brokenData{TileColor::None, TileType::Basic, TileDecoratorType::None, 0};

private:
    void MoveTile(Int2 from, Int2 to, SimulatedGrid& grid) const;
    /// Lets the tiles of the columns from the first to before the end fall straight.
    void DropColumns(SimulatedGrid& grid, int firstColumn, int endColumn) const;
    /// Slides the tiles of the first column from `firstColumn` to before `endColumn` that has a slide;
    /// returns that column, or -1 when no tile slid. Its tiles and its neighbours' are left to fall.
    int SlideColumn(SimulatedGrid& grid, int firstColumn, int endColumn) const;
    /// Slides and falls, and spawns when asked after each search, until no tile slides. When it starts, no
    /// column outside `firstColumn` to before `endColumn` has a slide.
    void SettleSlides(SimulatedGrid& grid, bool spawn, int firstColumn, int endColumn) const;

    SimulationSpawner* spawner = nullptr;
};

} // namespace varelon
