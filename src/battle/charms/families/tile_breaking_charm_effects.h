#pragma once

#include "battle/charms/families/charm_targeting.h"

#include <vector>

namespace varelon {

/// Hits a few blockers, each up to `kTargetLayersPerBlocker` times, the toughest first, and makes up for
/// missing blockers with other cells (a cell with no layers to lose takes no hit on the live board).
class FizzwickCharmEffect : public BreakingCharmEffect {
public:
    /// Each tile as many times as it has layers, up to `kTargetLayersPerBlocker`.
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

    virtual std::uint16_t kTargetBlockersCount() const {
        return 3;
    }
    virtual std::uint16_t kTargetNonBlockersPerBlocker() const {
        return 2;
    }
    virtual std::uint16_t kTargetLayersPerBlocker() const {
        return 2;
    }
};
BOOST_DESCRIBE_STRUCT(FizzwickCharmEffect, (BreakingCharmEffect), ())

class FizzwickCharmEffectB final : public FizzwickCharmEffect {
public:
    FizzwickCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(FizzwickCharmEffectB, (FizzwickCharmEffect), ())

class FizzwickCharmEffectC final : public FizzwickCharmEffect {
public:
    std::uint16_t kTargetBlockersCount() const override {
        return 5;
    }
    std::uint16_t kTargetNonBlockersPerBlocker() const override {
        return 3;
    }
    std::uint16_t kTargetLayersPerBlocker() const override {
        return 3;
    }
};
BOOST_DESCRIBE_STRUCT(FizzwickCharmEffectC, (FizzwickCharmEffect), ())

/// Hits four tiles (C: seven) once each, by a priority of kinds: multipliers, then jails, plates and
/// trash, then lockboxes, glaze, specials and plain tiles. Among equals, those under an item to bring down
/// come first on such a level, else those with the fewest hits left.
class KitselCharmEffect : public BreakingCharmEffect {
public:
    /// A higher value is taken first.
    enum class TilePriority : int {
        Invalid = 0,
        Special = 1,
        Basic = 2,
        Glaze = 3,
        Lockbox = 4,
        JailOrPlateOrTrash = 5,
        Multiplier = 6,
    };

    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

    static TilePriority GetTilePriority(const TilePos& tile);
    static bool IsTileUnderDropItem(const TilePos& tile, const std::vector<Int2>& dropItemPositions);

    virtual std::uint16_t kTargetCount() const {
        return 4;
    }
};
BOOST_DESCRIBE_STRUCT(KitselCharmEffect, (BreakingCharmEffect), ())

class KitselCharmEffectB final : public KitselCharmEffect {
public:
    KitselCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(KitselCharmEffectB, (KitselCharmEffect), ())

class KitselCharmEffectC final : public KitselCharmEffect {
public:
    std::uint16_t kTargetCount() const override {
        return 7;
    }
};
BOOST_DESCRIBE_STRUCT(KitselCharmEffectC, (KitselCharmEffect), ())

/// Breaks five to nine tiles (C: ten), trash first, then any tile that is no obstacle or item; among them
/// plain before special, decorated before bare.
class CoovetCharmEffect : public BreakingCharmEffect {
public:
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

    virtual int minTargetCount() const {
        return 5;
    }
    virtual int maxTargetCount() const {
        return 9;
    }
};
BOOST_DESCRIBE_STRUCT(CoovetCharmEffect, (BreakingCharmEffect), ())

class CoovetCharmEffectB final : public CoovetCharmEffect {
public:
    CoovetCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(CoovetCharmEffectB, (CoovetCharmEffect), ())

class CoovetCharmEffectC final : public CoovetCharmEffect {
public:
    int minTargetCount() const override {
        return 10;
    }
    int maxTargetCount() const override {
        return 10;
    }
};
BOOST_DESCRIBE_STRUCT(CoovetCharmEffectC, (CoovetCharmEffect), ())

/// Picks one colour, the one with the most held tiles, then the fewest specials, red last, and breaks all
/// its tiles. At level C it takes half of them, makes them line clears and clears them at once.
class SpotwingHolidayCharmEffect : public BreakingCharmEffect {
public:
    /// One colour's tiles, as the choice weighs them.
    struct ColorPriority {
        ColorPriority(TileColor color, std::vector<TilePos> tiles);

        TileColor Color;
        int BlockerCount = 0;
        int SpecialCount = 0;
        std::vector<TilePos> Tiles;
    };

    SpotwingHolidayCharmEffect();

    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;

    virtual float targetColorFraction() const {
        return 1.0f;
    }

    std::vector<TileColor> possibleTileColors;
};
BOOST_DESCRIBE_STRUCT(SpotwingHolidayCharmEffect, (BreakingCharmEffect), (possibleTileColors))

class SpotwingHolidayCharmEffectB final : public SpotwingHolidayCharmEffect {
public:
    SpotwingHolidayCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SpotwingHolidayCharmEffectB, (SpotwingHolidayCharmEffect), ())

class SpotwingHolidayCharmEffectC final : public SpotwingHolidayCharmEffect {
public:
    SpotwingHolidayCharmEffectC();

    /// The tiles become row or column clears, drawn per tile, and are cleared together.
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    float targetColorFraction() const override {
        return 0.5f;
    }

    std::vector<TileType> possibleTileTypes;
};
BOOST_DESCRIBE_STRUCT(SpotwingHolidayCharmEffectC, (SpotwingHolidayCharmEffect), (possibleTileTypes))

/// Gives the player one more move, or two at level C. It touches no tile.
class MirraxCharmEffect : public CharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;

protected:
    virtual int MovesGranted() const {
        return 1;
    }
};
BOOST_DESCRIBE_STRUCT(MirraxCharmEffect, (CharmEffect), ())

class MirraxCharmEffectB final : public MirraxCharmEffect {
public:
    MirraxCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(MirraxCharmEffectB, (MirraxCharmEffect), ())

class MirraxCharmEffectC final : public MirraxCharmEffect {
protected:
    int MovesGranted() const override {
        return 2;
    }
};
BOOST_DESCRIBE_STRUCT(MirraxCharmEffectC, (MirraxCharmEffect), ())

} // namespace varelon
