#pragma once

#include "board/level/puzzle_board.h"
#include "simulator/rules/simulation_records.h"
#include "simulator/run/simulation_strategies.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace varelon {

class SimulationMatcher;
struct TileSwapMatrix;
class SimulationMover;

namespace PuzzleSimulator {

/// Values a possible move by playing it, with up to three steps of its cascade, on a private copy of the
/// board: nothing spawns, and neither the board, its decorators nor any generator changes.
class HintSimulator {
public:
    HintSimulator(const SimulationMover& mover, SimulationMatcher& matcher);

    /// Sets the move's value; returns the tiles and the grid decorators that it would take, as lists that
    /// the next valuing reuses.
    std::pair<const std::vector<SimulatedTile>&, const std::vector<SimulatedGridDecorator>&>
    SimulateHint(Hint& hint, const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators);

    /// What a cell emptied on the copy holds.
    TileData brokenData{TileColor::Black, TileType::Basic, TileDecoratorType::None, 0};

private:
    /// The board and its decorators copied into the private ones.
    void CopySim(const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators);
    int CalculateCascadeValue();
    bool FindAndRemoveMatches();
    /// What a removed tile is scored with: its match's size and least value, or a match of itself alone.
    struct ScoredMatch {
        int size = 1;
        int leastValue = 0;
    };

    void RemoveTilesInMatch(const std::vector<SimulatedTile>& tiles);
    void BreakTileExplicit(const SimulatedTile& tile);
    void RemoveTileFromSimulation(const SimulatedTile& tile, ScoredMatch match);
    void RemoveSpecialTileFromSimulation(TileType type, Int2 cell);
    void AddDecoratorsFromBreak(const SimulatedTile& tile);
    /// Writes the cell of the copy, and notes its column as changed.
    void WriteCell(const SimulatedTile& tile);

    const SimulationMover& mover;
    SimulationMatcher& matcher;
    SimulatedGrid simulated;
    SimulatedGridDecorators decorators;
    TileSet brokenTiles;
    std::vector<SimulatedGridDecorator> brokenDecorators;
    int chainCount = 0;
    int cascadeValue = 0;
    /// The copy has no free cell at all, hole or gap, so nothing on it can fall or slide before the move.
    bool settledCopy = false;
    /// The columns that the current step changed, from the first to before the end.
    int changedFirst = 0;
    int changedEnd = 0;
};

} // namespace PuzzleSimulator

/// Lists every possible move of a simulated board, values each on a copy, and chooses the move that the
/// simulated player makes by the goals' strategies.
class SimulationHintFinder {
public:
    /// The level's goals choose the strategies; a goal of no objective is complete from the start.
    void Initialize(std::unique_ptr<PuzzleSimulator::HintSimulator> scoringCopy, const PuzzleData& level,
                    TileColor enemyTargetColor);

    /// Every move by the swap patterns alone, not valued; the list is reused by the next search.
    std::vector<Hint>& FindSwaps(const SimulatedGrid& grid);
    /// Every move, valued; the list is reused by the next search.
    std::vector<Hint>& GetHints(const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators);
    /// A goal that is complete no longer chooses; of two choices the secondary's wins only with a strictly
    /// higher value.
    const Hint& GetBestHint(std::vector<Hint>& hints, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators);

    void SetPrimaryGoalComplete() {
        primaryComplete = true;
    }
    void SetSecondaryGoalComplete() {
        secondaryComplete = true;
    }

    /// The grid decorators under the move's tiles, where the moving tile is taken at its destination.
    void AddDecoratorsForHint(Hint& hint, const SimulatedGridDecorators& gridDecorators) const;

    bool primaryComplete = false;
    bool secondaryComplete = false;

private:
    /// A swap pattern laid flat over a grid of one size: its cells as offsets into the cells in grid order,
    /// and the anchors whose pattern lies inside the grid.
    using CellMask = unsigned __int128;
    static constexpr int kMaskCells = 128;

    struct FlatPattern {
        const TileSwapMatrix* pattern = nullptr;
        int loX = 0;
        int hiX = 0;
        int loY = 0;
        int hiY = 0;
        std::vector<int> adjacency;
        int target = 0;
        int origin = 0;
        /// The adjacency as bits from the lowest of its offsets, for boards of at most `kMaskCells` cells.
        CellMask adjacencyMask = 0;
        int maskBase = 0;
        /// The anchors whose pattern lies inside the grid, as cell bits.
        CellMask anchors = 0;
        /// Where the adjacency's, the target's and the origin's offsets stand among `patternOffsets`.
        std::vector<int> adjacencySlots;
        int targetSlot = 0;
        int originSlot = 0;
    };

    void LayPatterns(const SimulatedGrid& grid);
    void FindAllHints(const SimulatedGrid& grid, const SimulatedGridDecorators& gridDecorators);
    void AddMatchesForTile(const SimulatedGrid& grid, Int2 anchor);
    /// The moves of a masked board whose colours are each one bit.
    void AddMatchesByMasks(const SimulatedGrid& grid);
    /// The pattern's move at the anchor, unless a move found before takes in all its tiles.
    void AddPatternMatch(const SimulatedGrid& grid, Int2 anchor, const TileSwapMatrix& pattern);
    /// The valued tiles, which are a set, followed by the obstacles beside them.
    void AddObstaclesForHint(Hint& hint, const SimulatedGrid& grid) const;

    std::vector<Hint> hintCache;
    std::vector<FlatPattern> flatPatterns;
    int flatWidth = -1;
    int flatHeight = -1;
    /// Of each cell in grid order: its colour when it holds a live tile, else none; and whether that tile
    /// may be swapped.
    std::vector<std::uint8_t> liveColors;
    std::vector<std::uint8_t> swappable;
    /// Of each colour bit, the cells whose live colour has it; laid only on boards of at most `kMaskCells`.
    std::array<CellMask, 8> colorMasks{};
    bool masked = false;
    /// Every live colour is one bit.
    bool plain = true;
    /// Some cell, live or broken, holds an obstacle, which a move may hit beside its tiles.
    bool obstacles = false;
    CellMask swappableMask = 0;
    std::vector<CellMask> anchorsOfPattern;
    /// Of each cell, the patterns that it anchors, as bits in table order, 64 to a word.
    std::vector<std::uint64_t> patternsOfCell;
    /// Every offset that the laid patterns use, each once.
    std::vector<int> patternOffsets;
    /// Of each anchoring colour bit, then of the swappable cells: the cells seen from each offset.
    std::vector<CellMask> shiftedMasks;
    std::vector<SimulatedTile> patternTiles;
    /// The tile lists of the moves of the last search, for the next: their matches, and what valuing them
    /// took, which are of other lengths.
    TileListPool matchLists;
    TileListPool valuedLists;
    /// Of each move found, the cells of its match on a masked board: a move over other cells cannot hold
    /// all of another's tiles, so only the moves over the same cells are compared tile by tile.
    std::vector<CellMask> hintCells;
    std::unique_ptr<PuzzleSimulator::HintSimulator> hintSim;
    std::unique_ptr<ISimulationStrategy> primaryStrategy;
    std::unique_ptr<ISimulationStrategy> secondaryStrategy;
};

} // namespace varelon
