#pragma once

#include "board/tiles/tile_type.h"
#include "content/tile_color.h"
#include "simulator/simulated_tile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace varelon {

/// A run of matched tiles, as copies of the tiles when the run was found, in the order the finder took them.
struct Match {
    Match() = default;
    explicit Match(std::vector<SimulatedTile> tiles) : tiles(std::move(tiles)) {}

    bool IsValid() const {
        return !tiles.empty();
    }

    /// Some tile of this match is also among the others (same cell, same data).
    bool Overlaps(const std::vector<SimulatedTile>& other) const;
    /// Every one of the others is in this match; never true of a longer list.
    bool Contains(const std::vector<SimulatedTile>& other) const;
    /// This match's tiles, then those of the others that it lacks, each once.
    std::vector<SimulatedTile> MergeMatchList(const std::vector<SimulatedTile>& other) const;

    std::vector<SimulatedTile> tiles;
};

/// A possible move: the swap, what it lines up, and what playing it on a copy of the board was worth.
struct Hint {
    Hint() = default;
    Hint(Int2 origin, Int2 destination, Match match)
        : swapOrigin(origin), swapDestination(destination), match(std::move(match)) {}

    Int2 swapOrigin;
    Int2 swapDestination;
    Match match;
    std::int32_t hintValue = 0;
    /// Absent until the move is valued.
    std::optional<std::vector<SimulatedGridDecorator>> potentialDecorators;
    std::optional<std::vector<SimulatedTile>> potentialTiles;
};

/// The effect of a special tile or of a swapped pair: which tiles it covers, and what it does to each.
struct BreakResult {
    using Predicate = std::function<bool(const SimulatedTile&)>;
    using Action = std::function<void(SimulatedTile&)>;

    /// No effect.
    static BreakResult None() {
        return {};
    }

    bool IsValid() const {
        return static_cast<bool>(predicate);
    }

    /// A live, non-empty tile that the effect covers.
    bool TestTile(const SimulatedTile& tile) const {
        return predicate && !tile.IsEmpty() && tile.tileLife != 0 && predicate(tile);
    }

    void TakeAction(SimulatedTile& tile) const {
        result(tile);
    }

    Predicate predicate;
    Action result;
};

/// What swapping two tiles sets off: the effect of the pair, if it has one.
struct TileSwapResult {
    TileSwapResult(const SimulatedTile& actor, const SimulatedTile& target);

    bool Valid() const {
        return SpecialBreakResult.IsValid();
    }

    BreakResult SpecialBreakResult;
};

/// The first tile of a match of four or more, and the special tile that takes its place.
struct MatchTransform {
    SimulatedTile originalTile;
    SimulatedTile newTile;
};

/// What one breaking step did.
struct BreakResolution {
    /// Every tile hit in the step, each once, in order of its first hit, with its lives after the hit.
    std::vector<SimulatedTile> brokenTiles;
    /// The matches broken, which score and count.
    std::optional<std::vector<Match>> brokenMatches;
    std::optional<std::vector<MatchTransform>> transformedTiles;
    /// With their lives after the hit.
    std::optional<std::vector<SimulatedGridDecorator>> brokenGridDecrators;
};

/// The report of one simulated level.
struct SimulationResult {
    std::int64_t totalScore = 0;
    /// Gained in the end-of-level flurry.
    std::int64_t flurryScore = 0;
    std::uint8_t stars = 0;
    bool victory = false;
    std::uint16_t moveCount = 0;
    /// Tiles hit, once a tile a breaking step.
    std::uint32_t totalBreaks = 0;
    std::uint8_t bestChain = 0;
    std::uint16_t match3s = 0;
    std::uint16_t match4s = 0;
    std::uint16_t match5s = 0;
    /// Six or more.
    std::uint16_t match6s = 0;
    std::map<TileType, std::int64_t> tileCounts;
    std::map<TileColor, std::int64_t> colorCounts;
    /// Destroyed ones.
    std::map<TileDecoratorType, std::int64_t> decoratorCounts;
    std::map<GridDecoratorType, std::int64_t> gridDecoratorCounts;
    std::uint32_t jewelUses = 0;
    std::int64_t pointsFromJewel = 0;
    std::uint16_t matchDoubleSpecials = 0;
};

/// Simulated tiles, each once under tile equality, in the order they came. A breaking step holds a few dozen
/// at most, which a plain list searches faster than a hash set.
class TileSet {
public:
    TileSet() = default;
    explicit TileSet(const std::vector<SimulatedTile>& tiles);

    bool Contains(const SimulatedTile& tile) const;

    /// False when it was there already.
    bool Add(const SimulatedTile& tile);
    void Clear();

    const std::vector<SimulatedTile>& Items() const {
        return items;
    }

    std::vector<SimulatedTile> ToArray() const {
        return items;
    }

private:
    std::vector<SimulatedTile> items;
};

/// Tile lists given back by the matches and moves of one search and handed out again by the next, so that
/// searching a board like the last one allocates nothing.
class TileListPool {
public:
    /// An empty list, with the room of one that was given back when there is one.
    std::vector<SimulatedTile> Take();
    void GiveBack(std::vector<SimulatedTile>&& list);

private:
    static constexpr std::size_t kRoom = 16;
    std::vector<std::vector<SimulatedTile>> spare;
};

/// Colours and kinds that share a bit, or are equal (None matches only None).
template <class Flags>
bool Matches(Flags a, Flags b) {
    return a == b || HasAny(a, b);
}

} // namespace varelon
