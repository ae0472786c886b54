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

/// The 52 patterns, the largest matches first.
namespace TileHintMatrices {
const std::vector<TileSwapMatrix>& AllMatrices();
} // namespace TileHintMatrices

/// Plays a possible move on a copy of the grid, with its cascade of matches, line and box clears and falls,
/// and adds up the raw score of what it removes. Nothing spawns and no live tile changes.
class HintSimulator {
public:
    explicit HintSimulator(TileMatcher& matcher) : matcher(matcher) {}

    void SetGrid(const TileGrid& grid);
    int CalculateHintValue(const MatchHint& hint);

    /// The copy's gravity: the same falls as the board's, without spawning.
    static void SimulateDropTiles(TileGrid& grid);

private:
    int CalculateCascadeValue();
    bool FindAndRemoveMatches();
    void RemoveTileFromSimulation(IPuzzleTile& tile, const TileMatch* match);
    void RemoveSpecialTileFromSimulation(TileType type, Int2 cell);

    TileMatcher& matcher;
    TileGrid simulated;
    int chainCount = 1;
    int cascadeValue = 0;
};

/// Lists every move the player could make: the swaps that complete a pattern, valued by a simulation, and the
/// neighbouring specials that combine.
class TileHintFinder {
public:
    explicit TileHintFinder(TileMatcher& matcher) : simulator(matcher) {}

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

    HintSimulator simulator;
    std::vector<MatchHint> matchHints;
};

} // namespace varelon
