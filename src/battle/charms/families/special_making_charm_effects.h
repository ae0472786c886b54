#pragma once

#include "battle/charms/families/charm_targeting.h"

#include <vector>

namespace varelon {

/// What Hummex and Shellon's level C share: they pick tiles in pairs that one swap combines. A first tile
/// is taken near an item to bring down, else beside a special, else where a special would strike the goal,
/// else any plain or special tile with a like neighbour; its partner is a plain or special neighbour. Plain
/// tiles come before specials in both picks.
class PairingCharmEffect : public TargetingCharmEffect {
protected:
    /// Up to `sets` pairs, each a first tile and its partner; a first tile without a partner comes alone.
    std::vector<TilePos> ChoosePairs(IPlayerAbilityTracker& tracker, int sets);
};
BOOST_DESCRIBE_STRUCT(PairingCharmEffect, (TargetingCharmEffect), ())

/// Turns a pair of neighbours into line clears, a row or a column drawn for each tile; two pairs at level C.
class HummexCharmEffect : public PairingCharmEffect {
public:
    HummexCharmEffect();

    /// Announces the pairs, with a word in the log when only one tile was found.
    void Activate(CharmEffectLoader& loader) override;
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;
    /// An undecorated plain tile that can be swapped.
    bool CanBeTransformed(const TilePos& tile) const override;

    virtual int targetSetCount() const {
        return 1;
    }

    std::vector<TileType> possibleTileTypes;
};
BOOST_DESCRIBE_STRUCT(HummexCharmEffect, (PairingCharmEffect), (possibleTileTypes))

class HummexCharmEffectB final : public HummexCharmEffect {
public:
    HummexCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(HummexCharmEffectB, (HummexCharmEffect), ())

class HummexCharmEffectC final : public HummexCharmEffect {
public:
    int targetSetCount() const override {
        return 2;
    }
};
BOOST_DESCRIBE_STRUCT(HummexCharmEffectC, (HummexCharmEffect), ())

/// Turns one well-placed tile into a box clear: beside a special it can be swapped with, else where the box
/// would strike the goal, else in a move. Level C makes a pair of neighbouring box clears.
class ShellonCharmEffect : public PairingCharmEffect {
public:
    static constexpr TileType kTargetTileType = TileType::BoxClear;

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;
};
BOOST_DESCRIBE_STRUCT(ShellonCharmEffect, (PairingCharmEffect), ())

class ShellonCharmEffectB final : public ShellonCharmEffect {
public:
    ShellonCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(ShellonCharmEffectB, (ShellonCharmEffect), ())

class ShellonCharmEffectC final : public ShellonCharmEffect {
public:
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
};
BOOST_DESCRIBE_STRUCT(ShellonCharmEffectC, (ShellonCharmEffect), ())

/// Turns a random tile into a random special (C: one to three) and five other plain tiles red. Its twin
/// only recolours.
class SabrathCharmEffect : public TargetingCharmEffect {
public:
    static constexpr TileType kTargetTileType = TileType::Basic;
    static constexpr TileColor kTargetTileColor = TileColor::Red;

    SabrathCharmEffect();

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    virtual int minTargetCount() const {
        return 1;
    }
    virtual int maxTargetCount() const {
        return 1;
    }
    virtual int maxBasicZuviCount() const {
        return 5;
    }

    std::vector<TileType> specialTileTypesToSpawn;
};
BOOST_DESCRIBE_STRUCT(SabrathCharmEffect, (TargetingCharmEffect), (specialTileTypesToSpawn))

class SabrathCharmEffectB final : public SabrathCharmEffect {
public:
    SabrathCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SabrathCharmEffectB, (SabrathCharmEffect), ())

class SabrathCharmEffectC final : public SabrathCharmEffect {
public:
    int minTargetCount() const override {
        return 1;
    }
    int maxTargetCount() const override {
        return 3;
    }
    int maxBasicZuviCount() const override {
        return 5;
    }
};
BOOST_DESCRIBE_STRUCT(SabrathCharmEffectC, (SabrathCharmEffect), ())

/// Picks a colour, breaks half its tiles, and turns one other tile into a random special for every seven
/// broken (C: every five).
class MordarroCharmEffect : public TargetingCharmEffect {
public:
    MordarroCharmEffect();

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    virtual int kSpecialTileRate() const {
        return 7;
    }

    std::vector<TileColor> availableColors;
    std::vector<TileType> specialTileTypesToSpawn;
};
BOOST_DESCRIBE_STRUCT(MordarroCharmEffect, (TargetingCharmEffect), (availableColors, specialTileTypesToSpawn))

class MordarroCharmEffectB final : public MordarroCharmEffect {
public:
    MordarroCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(MordarroCharmEffectB, (MordarroCharmEffect), ())

class MordarroCharmEffectC final : public MordarroCharmEffect {
public:
    int kSpecialTileRate() const override {
        return 5;
    }
};
BOOST_DESCRIBE_STRUCT(MordarroCharmEffectC, (MordarroCharmEffect), ())

} // namespace varelon
