#pragma once

#include "battle/abilities/special_ability.h"
#include "board/hints/match_hint.h"
#include "board/tiles/tile_type.h"
#include "board_view/vfx/vfx_group.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// The enemies that move or break tiles instead of blocking them.

namespace varelon {

/// Makes one of the board's possible swaps for the enemy; it is no move of the player's.
class MirraxAbility final : public EnemyAbility {
public:
    void Initialize(PuzzleGrid& grid) override;
    void Cleanup() override;
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TemplateRef AttackBullet;
    /// The board's latest possible swaps.
    std::optional<std::vector<MatchHint>> matchHints;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(MirraxAbility, (EnemyAbility), (AttackBullet))

/// Shuffles every plain tile of the board, and shows each tile's way to its new cell.
class SignaraAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(SignaraAbility, (EnemyAbility), (AttackBullet))

enum class GalethraWeatherTarget { Column = 0, Row = 1 };
BOOST_DESCRIBE_ENUM(GalethraWeatherTarget, Column, Row)

/// One choice of the wind, and its weight among the others.
struct GalethraTargetChance {
    GalethraWeatherTarget target = GalethraWeatherTarget::Column;
    float weight = 0;
};
BOOST_DESCRIBE_STRUCT(GalethraTargetChance, (), (target, weight))

/// A wind that scrambles the plain tiles of one row or one column, chosen by weight.
class GalethraWeatherAbility final : public EnemyAbility {
public:
    using GalethraWeatherTarget = varelon::GalethraWeatherTarget;
    using GalethraTargetChance = varelon::GalethraTargetChance;

    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    /// The base duration: the wind changes the board at once.
    float EffectDuration() const override {
        return 1;
    }

    VFXGroup WindHorizVFX;
    VFXGroup WindVertVFX;
    std::vector<GalethraTargetChance> effectChances;
};
BOOST_DESCRIBE_STRUCT(GalethraWeatherAbility, (EnemyAbility), (WindHorizVFX, WindVertVFX, effectChances))

/// Breaks a 5 × 5 area of the board, its obstacles and jailed tiles aside.
class GravolithAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    /// Read by nothing.
    TileType TargetType = TileType::Empty;
    /// Read by nothing.
    std::uint8_t TargetJailLife = 1;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(GravolithAbility, (EnemyAbility), (TargetType, TargetJailLife, AttackBullet))

/// Absorbs a special tile, or without one a 3 × 3 area: what it takes is broken as plain tiles.
class ClockrendAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    float EffectDuration() const override {
        return 1;
    }

    TemplateRef AbsorbBullet;
    TemplateRef AbsorbBoxBullet;
};
BOOST_DESCRIBE_STRUCT(ClockrendAbility, (EnemyAbility), (AbsorbBullet, AbsorbBoxBullet))

} // namespace varelon
