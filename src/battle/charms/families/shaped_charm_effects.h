#pragma once

#include "battle/charms/families/charm_targeting.h"

#include <vector>

namespace varelon {

/// Breaks a strip of three tiles (C: five) on the row that the player taps when the charm fires: centred
/// on the tap where it can be, else shifted along the row, else what there is of the centred strip. The
/// simulator, where nobody taps, aims at the middle of the board.
class DreadmireCharmEffect : public BreakingCharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    virtual int maxEffectWidth() const {
        return 3;
    }

    /// The strips to try, in order, as offsets along the row; each is `maxEffectWidth` long.
    virtual std::vector<std::vector<int>> adjacencyMatrix() const;
    /// The strip that is taken in part when no full one fits.
    virtual std::vector<int> maxNeighbors() const;

    /// The cell that the player tapped at the last firing.
    Int2 centre;

protected:
    /// The strip that a tap at `tapped` breaks.
    std::vector<TilePos> StripAround(IPlayerAbilityTracker& tracker, Int2 tapped) const;
};
BOOST_DESCRIBE_STRUCT(DreadmireCharmEffect, (BreakingCharmEffect), ())

class DreadmireCharmEffectB final : public DreadmireCharmEffect {
public:
    DreadmireCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(DreadmireCharmEffectB, (DreadmireCharmEffect), ())

class DreadmireCharmEffectC final : public DreadmireCharmEffect {
public:
    int maxEffectWidth() const override {
        return 5;
    }
    std::vector<std::vector<int>> adjacencyMatrix() const override;
    std::vector<int> maxNeighbors() const override;
};
BOOST_DESCRIBE_STRUCT(DreadmireCharmEffectC, (DreadmireCharmEffect), ())

/// Looks at the 3 × 3 square (C: 5 × 5) around the tapped cell: it lifts the fog there and breaks the
/// fogged tiles, at level C also the multipliers there; when the square holds neither, a random tile of the
/// board becomes a colour clear. Its twin changes nothing.
class PerfuminaCharmEffect : public TargetingCharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    /// 3 picks the 3 × 3 square; any other width the 5 × 5 one.
    virtual int maxEffectWidth() const {
        return 3;
    }
    virtual bool shouldTargetMultipliers() const {
        return false;
    }

    /// The valid cells of the square, from its top row down, left to right.
    static std::vector<TilePos> Get3by3AdjacentTiles(Int2 position, IPlayerAbilityTracker& abilityTracker);
    static std::vector<TilePos> Get5by5AdjacentTiles(Int2 position, IPlayerAbilityTracker& abilityTracker);

    Int2 centre;
};
BOOST_DESCRIBE_STRUCT(PerfuminaCharmEffect, (TargetingCharmEffect), ())

class PerfuminaCharmEffectB final : public PerfuminaCharmEffect {
public:
    PerfuminaCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(PerfuminaCharmEffectB, (PerfuminaCharmEffect), ())

class PerfuminaCharmEffectC final : public PerfuminaCharmEffect {
public:
    int maxEffectWidth() const override {
        return 6;
    }
    bool shouldTargetMultipliers() const override {
        return true;
    }
};
BOOST_DESCRIBE_STRUCT(PerfuminaCharmEffectC, (PerfuminaCharmEffect), ())

} // namespace varelon
