#pragma once

#include "battle/charms/families/charm_targeting.h"

#include <vector>

namespace varelon {

/// What Corvel and Sandkhan share: they turn blockers (jailed tiles and obstacles) into tiles of their own
/// colour. On a level with items to bring down, the blockers under an item or next to such a cell come
/// first; otherwise any blocker, ranked near a special first, then with the fewest blockers around, then in
/// a move with a tile of their colour. With no blocker at all, they fall back to plain or special tiles.
class BlockerConversionCharmEffect : public TargetingCharmEffect {
public:
    /// A valid jailed tile that is no special, or an obstacle that is no goal tile.
    bool CanBeTransformed(const TilePos& tile) const override;

    /// The largest int for a cell that is not valid; else how many of its neighbours are blockers.
    int GetAdjacentBlockerCount(const TilePos& tile, IPlayerAbilityTracker& tracker) const;
    /// A valid tile that is no special, beside a special.
    bool IsNearSpecial(const TilePos& tile, IPlayerAbilityTracker& tracker) const;
    /// A valid tile of some move, while some move holds a tile of the family's colour.
    bool IsNearTargetColor(const TilePos& tile, const std::vector<TilePosMatch>& hints) const;

    virtual int minTargetCount() const {
        return 1;
    }
    virtual int maxTargetCount() const {
        return 3;
    }

protected:
    /// The colour that the family's tiles take.
    virtual TileColor TargetColor() const = 0;
    /// The ranked candidates, `count` of them at most.
    std::vector<TilePos> ChooseBlockers(IPlayerAbilityTracker& tracker, int count) const;
};
BOOST_DESCRIBE_STRUCT(BlockerConversionCharmEffect, (TargetingCharmEffect), ())

/// Turns a blocker into a black box clear, or two to three at level C. A jail is dropped with it.
class CorvelCharmEffect : public BlockerConversionCharmEffect {
public:
    static constexpr TileType kTargetTileType = TileType::BoxClear;
    static constexpr TileColor kTargetTileColor = TileColor::Black;

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    int minTargetCount() const override {
        return 1;
    }
    int maxTargetCount() const override {
        return 1;
    }

protected:
    TileColor TargetColor() const override {
        return kTargetTileColor;
    }
};
BOOST_DESCRIBE_STRUCT(CorvelCharmEffect, (BlockerConversionCharmEffect), ())

class CorvelCharmEffectB final : public CorvelCharmEffect {
public:
    CorvelCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(CorvelCharmEffectB, (CorvelCharmEffect), ())

class CorvelCharmEffectC final : public CorvelCharmEffect {
public:
    int minTargetCount() const override {
        return 2;
    }
    int maxTargetCount() const override {
        return 3;
    }
};
BOOST_DESCRIBE_STRUCT(CorvelCharmEffectC, (CorvelCharmEffect), ())

/// Turns one to three blockers (C: one to five) into plain yellow tiles. When the board holds no blocker as
/// the change is made, one tile becomes a random special of a random colour instead.
class SandkhanCharmEffect : public BlockerConversionCharmEffect {
public:
    static constexpr TileType kTargetTileType = TileType::Basic;
    static constexpr TileColor kTargetTileColor = TileColor::Yellow;

    SandkhanCharmEffect();

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    /// Every target turns yellow; the random special is not simulated.
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    std::vector<TileType> specialTileTypesToSpawn;
    std::vector<TileColor> possibleColors;

protected:
    TileColor TargetColor() const override {
        return kTargetTileColor;
    }
};
BOOST_DESCRIBE_STRUCT(SandkhanCharmEffect, (BlockerConversionCharmEffect),
                      (specialTileTypesToSpawn, possibleColors))

class SandkhanCharmEffectB final : public SandkhanCharmEffect {
public:
    SandkhanCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SandkhanCharmEffectB, (SandkhanCharmEffect), ())

class SandkhanCharmEffectC final : public SandkhanCharmEffect {
public:
    int maxTargetCount() const override {
        return 5;
    }
};
BOOST_DESCRIBE_STRUCT(SandkhanCharmEffectC, (SandkhanCharmEffect), ())

/// Wears one to three jails (C: one to five) down by two layers; a jail worn through frees its tile, and a
/// freed special goes one step up. With no jail on the board it makes one random special instead.
class PatrolexCharmEffect : public TargetingCharmEffect {
public:
    PatrolexCharmEffect();

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    /// Each target takes `maxLayerBreak` hits, its jail first.
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    virtual int minTargetCount() const {
        return 1;
    }
    virtual int maxTargetCount() const {
        return 3;
    }
    virtual int maxLayerBreak() const {
        return 2;
    }
    virtual int maxSpecialTileSpawn() const {
        return 1;
    }

    std::vector<TileType> specialTileTypesToSpawn;
};
BOOST_DESCRIBE_STRUCT(PatrolexCharmEffect, (TargetingCharmEffect), (specialTileTypesToSpawn))

class PatrolexCharmEffectB final : public PatrolexCharmEffect {
public:
    PatrolexCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(PatrolexCharmEffectB, (PatrolexCharmEffect), ())

class PatrolexCharmEffectC final : public PatrolexCharmEffect {
public:
    int maxTargetCount() const override {
        return 5;
    }
};
BOOST_DESCRIBE_STRUCT(PatrolexCharmEffectC, (PatrolexCharmEffect), ())

} // namespace varelon
