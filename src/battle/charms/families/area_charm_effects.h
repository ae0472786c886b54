#pragma once

#include "battle/charms/families/charm_targeting.h"

#include <vector>

namespace varelon {

/// What Prowlet and Selvane share: they break a whole line, each tile up to a number of layers, in passes,
/// so that a tile with more layers is hit again after the board has taken the earlier hits.
class LayeredLineCharmEffect : public TargetingCharmEffect {
public:
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    /// Each target once per layer.
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    virtual int minTargetLayers() const {
        return 1;
    }
    virtual int maxTargetLayers() const {
        return 1;
    }

protected:
    /// The tiles that take at least `max(maxTargetLayers, 2)` hits.
    virtual bool TakesBonusLayers(TileType type, TileDecoratorType decorator) const = 0;

private:
    int LayersFor(TileType type, TileDecoratorType decorator) const;
};
BOOST_DESCRIBE_STRUCT(LayeredLineCharmEffect, (TargetingCharmEffect), ())

/// Breaks the row with the most blockers and goal cells, then the most goal cells, then the most hits to
/// take, then the fewest specials; jailed and lockboxed tiles are hit twice (C: two or three hits a tile,
/// three for the jailed ones).
class ProwletCharmEffect : public LayeredLineCharmEffect {
public:
    static constexpr TileDecoratorType kBonusDamageType = TileDecoratorType::Jail;

    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

protected:
    bool TakesBonusLayers(TileType type, TileDecoratorType decorator) const override;
};
BOOST_DESCRIBE_STRUCT(ProwletCharmEffect, (LayeredLineCharmEffect), ())

class ProwletCharmEffectB final : public ProwletCharmEffect {
public:
    ProwletCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(ProwletCharmEffectB, (ProwletCharmEffect), ())

class ProwletCharmEffectC final : public ProwletCharmEffect {
public:
    int minTargetLayers() const override {
        return 2;
    }
    int maxTargetLayers() const override {
        return 3;
    }
};
BOOST_DESCRIBE_STRUCT(ProwletCharmEffectC, (ProwletCharmEffect), ())

/// Breaks the column ranked as Prowlet ranks rows; plates are hit twice (C: two or three hits a tile,
/// three for plates).
class SelvaneCharmEffect : public LayeredLineCharmEffect {
public:
    static constexpr TileType kBonusDamageType = TileType::PlateObstacle;

    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

protected:
    bool TakesBonusLayers(TileType type, TileDecoratorType decorator) const override;
};
BOOST_DESCRIBE_STRUCT(SelvaneCharmEffect, (LayeredLineCharmEffect), ())

class SelvaneCharmEffectB final : public SelvaneCharmEffect {
public:
    SelvaneCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SelvaneCharmEffectB, (SelvaneCharmEffect), ())

class SelvaneCharmEffectC final : public SelvaneCharmEffect {
public:
    int minTargetLayers() const override {
        return 2;
    }
    int maxTargetLayers() const override {
        return 3;
    }
};
BOOST_DESCRIBE_STRUCT(SelvaneCharmEffectC, (SelvaneCharmEffect), ())

/// Breaks the whole row and column through one cell (C: its diagonals too), the cell whose cross holds the
/// most goal cells, then hits, then blockers; on a level with items to bring down, through an item.
class GalethraCharmEffect : public BreakingCharmEffect {
public:
    /// With none of its tiles left, the board only resolves.
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

    /// Whether `pos` belongs to the pattern centred on `targetPos`.
    virtual bool GridTargetCheck(Int2 pos, Int2 targetPos) const;
};
BOOST_DESCRIBE_STRUCT(GalethraCharmEffect, (BreakingCharmEffect), ())

class GalethraCharmEffectB final : public GalethraCharmEffect {
public:
    GalethraCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(GalethraCharmEffectB, (GalethraCharmEffect), ())

class GalethraCharmEffectC final : public GalethraCharmEffect {
public:
    bool GridTargetCheck(Int2 pos, Int2 targetPos) const override;
};
BOOST_DESCRIBE_STRUCT(GalethraCharmEffectC, (GalethraCharmEffect), ())

} // namespace varelon
