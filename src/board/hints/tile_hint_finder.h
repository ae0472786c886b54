#pragma once

#include "board/hints/match_hint.h"
#include "board/tiles/tile_extensions.h"

#include <optional>
#include <vector>

namespace varelon {

class TileMatcher;

/// One swap pattern around an anchor cell: the fixed tiles that must carry the anchor's colour, the moving
/// tile, and the cell it enters.
struct TileSwapMatrix {
    TileSwapMatrix(std::vector<Int2> adjacencyMatrix, Int2 swapTarget, Int2 swapOrigin);

    /// The match that the pattern yields at the anchor, if it fits.
    std::optional<TileMatch> CollectMatch(const TileGrid& grid, Int2 anchor) const;
    bool TestBoundaries(const TileGrid& grid, Int2 anchor) const;
    void Encapsulate(Int2 cell);

    int SwapValue() const {
        return static_cast<int>(adjacencyMatrix.size()) + 1;
    }

    Int2 min;
    Int2 max;
    std::vector<Int2> adjacencyMatrix;
    Int2 swapTarget;
    Int2 swapOrigin;
};

/// The swap patterns, by the size of the match they make.
namespace TileHintMatrices {
const std::vector<TileSwapMatrix>& Match7();
const std::vector<TileSwapMatrix>& Match6();
const std::vector<TileSwapMatrix>& Match5Line();
const std::vector<TileSwapMatrix>& Match5Box();
const std::vector<TileSwapMatrix>& Match4();
const std::vector<TileSwapMatrix>& Match3();
/// All 52, the largest matches first.
const std::vector<TileSwapMatrix>& AllMatrices();
} // namespace TileHintMatrices

/// The gravity of a simulated cascade: swaps and falls on a copy of the grid, without spawning. It moves
/// only the copy's references and never touches a tile.
class TileMoveSimulator {
public:
    void SwapTiles(TileGrid& grid, Int2 a, Int2 b) const;
    /// Straight falls once, then diagonal slides until none is left.
    void SimulateDropTiles(TileGrid& grid) const;
    void ResolveDropsFirstPass(TileGrid& grid) const;
    /// Whether anything slid.
    bool ResolveDropsSecondPass(TileGrid& grid) const;
    Int2 DropFromPosition(const TileGrid& grid, Int2 cell) const;
};

/// Plays a possible move on a copy of the grid, with its cascade of matches, line and box clears and falls,
/// and adds up the raw score of what it removes. Nothing spawns and no live tile changes.
class HintSimulator {
public:
    HintSimulator(TileMatcher& matcher, const TileMoveSimulator& mover) : matcher(matcher), mover(mover) {}

    void SetGrid(const TileGrid& grid);
    int CalculateHintValue(const MatchHint& hint);

private:
    void CreateNewGrid(int width, int height);
    int CalculateCascadeValue();
    bool FindAndRemoveMatches();
    void DropTilesInSimulation();
    void RemoveTilesInMatch(const TileMatch& match);
    void RemoveTileFromSimulation(IPuzzleTile& tile, const TileMatch* match);
    void RemoveSpecialTileFromSimulation(TileType type, Int2 cell);
    void RemoveAllTilesInRow(int y);
    void RemoveAllTilesInColumn(int x);
    void RemoveTilesInBox(Int2 cell);
    void RemoveValidTileAt(int x, int y);

    TileMatcher& matcher;
    const TileMoveSimulator& mover;
    TileGrid simulated;
    int chainCount = 1;
    int cascadeValue = 0;
};

/// Lists every move the player could make: the swaps that complete a pattern, valued by a simulation, and the
/// neighbouring specials that combine.
class TileHintFinder {
public:
    explicit TileHintFinder(TileMatcher& matcher) : simulator(matcher, mover) {}

    void ScanForHints(const TileGrid& grid);
    void ScanForSpecialHints(const TileGrid& grid);
    bool AnyMatches() const {
        return !matchHints.empty();
    }
    const std::vector<MatchHint>& GetHints() const {
        return matchHints;
    }
    void ClearCache() {
        matchHints.clear();
    }
    void FindAllHints(const TileGrid& grid);
    void FindSpecialHints(const TileGrid& grid);

private:
    void AddMatchesForTile(const TileGrid& grid, Int2 anchor);
    void AddSpecialHints(const TileGrid& grid, Int2 anchor);
    bool AlreadyContainsMatch(const TileMatch& match) const;

    TileMoveSimulator mover;
    HintSimulator simulator;
    std::vector<MatchHint> matchHints;
};

} // namespace varelon
