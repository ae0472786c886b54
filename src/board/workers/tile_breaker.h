#pragma once

#include "board/breaking/tile_break_records.h"
#include "content/audio/sound_group.h"

#include <vector>

namespace varelon {

class GridDecorators;
class IGridAnimator;
class IPuzzleGrid;
class TileMatcher;

/// Turns the matches of a resolve step into broken tiles. Each pass scores and breaks its tiles, hits the
/// obstacles beside a match, the decorators on its tiles and the grid decorators under them, and tells the
/// game with `TileChain`; the specials broken in a pass raise requests, which the next pass carries out,
/// until a pass raises nothing. Then the break and poof animations are queued, staggered by the break
/// settings.
class TileBreaker {
public:
    /// By step of the cascade: the first on the first step, the last from there on.
    explicit TileBreaker(std::vector<SoundGroup> matchSounds);

    /// The animator may be absent, as in a test of the rules alone.
    void Initialize(IPuzzleGrid& grid, TileMatcher& matcher, IGridAnimator* animator,
                    GridDecorators& decorators);

    void BreakTilesInMatches(const std::vector<TileMatch>& matches);
    /// The same run, for a caller that applies no transformations around it.
    void BreakWithoutTransforms(const std::vector<TileMatch>& matches);
    /// Hits the grid decorators of those types on the cell; the hits show with the next break.
    void BreakDecoratorAtPosition(Int2 cell, float delay, GridDecoratorType types);
    void ClearCache();

    /// Delay factor of the pattern, times the interval; 0 while animations are skipped.
    float GetInterval(Int2 origin, Int2 cell, TileBreakDelayType delayType, float interval) const;

private:
    void ResolveSpecialMatches();
    void ResolvePoofs(const std::vector<IPuzzleTile*>& snapshot);
    /// Takes each tile it breaks out of the snapshot, so that a later request cannot take it again.
    void ResolveSpecialBreaks(std::vector<IPuzzleTile*>& snapshot);
    /// Hits the decorators of the cells that hold no tile.
    void ResolveSpecialBreaks(std::vector<Int2> emptyCells);
    void ResolveBrokenTiles();
    void BreakTiles(std::vector<TileBreakData>& passRecords);
    void BreakTile(const TileBreakData& record, const TileMatch& match);
    bool BreakDecorator(IPuzzleTile& tile, const TileMatch& match, float delay);
    void BreakAdjacentObstacles(const TileBreakData& record, std::vector<TileBreakData>& passRecords);
    void ResolveBreakAnimations();
    BreakTiming SettingsFor(TileType breakType) const;
    bool Recorded(const IPuzzleTile& tile) const;

    std::vector<SoundGroup> matchSounds;
    IPuzzleGrid* puzzleGrid = nullptr;
    TileMatcher* matcher = nullptr;
    IGridAnimator* gridAnimator = nullptr;
    GridDecorators* decorators = nullptr;

    std::vector<TileMatch> tileMatches;
    std::vector<TileBreakData> brokenTiles;
    std::vector<TileDecoratorBreakData> brokenDecorators;
    std::vector<GridDecoratorBreakData> brokenGridDecorators;
    std::vector<TileBreakData> tileBreakCache;
    std::vector<TilePoof> tilePoofCache;
};

} // namespace varelon
