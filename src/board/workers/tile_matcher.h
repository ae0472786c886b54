#pragma once

#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"
#include "board/tiles/tile_match.h"

#include <vector>

namespace varelon {

class IPuzzleGrid;

/// Finds the matches on a grid: runs of three or more of a colour, crossing runs merged into one, and drop
/// items that have reached the bottom. It also keeps the break, poof and transform requests that arrive
/// between two resolve steps, in arrival order, until the breaker or the transformer takes them.
class TileMatcher {
public:
    TileMatcher();

    /// Searched once, then cached until `ClearMatchCache`: the callers of one step share the result.
    std::vector<TileMatch>& FindMatchesInGrid(const TileGrid& grid);
    static std::vector<TileMatch> GetHorizontalMatches(const TileGrid& grid);
    static std::vector<TileMatch> GetVerticalMatches(const TileGrid& grid);
    /// Marks each drop item that it finds invalid, so that it can break.
    static std::vector<TileMatch> GetDropstacleMatches(const TileGrid& grid);

    /// Break or transform requests, or cached matches, are waiting. Poof requests alone do not count.
    bool AnyMatches() const;
    void AddMatch(TileMatch match);
    void ClearMatchCache();

    void SpecialActivation(const TileBreakMessage& request);
    void SpecialActivation(const TilePoofMessage& request);
    void SpecialActivation(const TileTransformMessage& request);

    const std::vector<TileBreakMessage>& GetSpecialBreaks() const {
        return specialMatches;
    }
    const std::vector<TilePoofMessage>& GetPoofBreaks() const {
        return poofMatches;
    }
    const std::vector<TileTransformMessage>& GetSpecialTransforms() const {
        return specialTransforms;
    }

    void ClearSpecialBreaks();
    void ClearSpecialTransforms();

    /// Some movable special next to a tile it would act on when swapped.
    static bool HasSpecialMatches(const IPuzzleGrid& board);

private:
    std::vector<TileTransformMessage> specialTransforms;
    std::vector<TileBreakMessage> specialMatches;
    std::vector<TilePoofMessage> poofMatches;
    std::vector<TileMatch> matchCache;
};

} // namespace varelon
