#pragma once

#include "battle/abilities/special_ability.h"
#include "board/tiles/tile_type.h"
#include "board_view/vfx/vfx_group.h"
#include "content/tile_color.h"

#include <cstdint>
#include <vector>

// The enemies that block the board: each picks tiles or cells, fires one projectile a target, and turns what
// it strikes into jails, plates, trash or multipliers, or lays fog there. Where an ability has a
// `TargetType`, the live form aims at plain tiles and only the simulated twin reads it.

namespace varelon {

/// Jails plain tiles.
class FizzwickAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TileType TargetType = TileType::Empty;
    int TargetCount = 0;
    std::uint8_t TargetJailLife = 1;
    TemplateRef BubbleBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &BubbleBullet;
    }
};
BOOST_DESCRIBE_STRUCT(FizzwickAbility, (EnemyAbility),
                      (TargetType, TargetCount, TargetJailLife, BubbleBullet))

/// Turns one or more plain tiles, fewer than `TargetCount`, into multipliers.
class SabrathAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TileType TargetType = TileType::Empty;
    int TargetCount = 3;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(SabrathAbility, (EnemyAbility), (TargetType, TargetCount, AttackBullet))

/// Turns half the tiles of one colour, drawn from its list, into trash.
class MordarroAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    std::vector<TileColor> PossibleColors;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(MordarroAbility, (EnemyAbility), (PossibleColors, AttackBullet))

/// Lays strips of three plates across a row, never at the board's sides.
class DreadmireAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TileType TargetType = TileType::Empty;
    int TargetCount = 0;
    std::uint8_t TargetLife = 2;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(DreadmireAbility, (EnemyAbility), (TargetType, TargetCount, TargetLife, AttackBullet))

/// Drops trash over the plain tiles of one 3 × 3 area.
class MrCoovetAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    TemplateRef BirdBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &BirdBullet;
    }
};
BOOST_DESCRIBE_STRUCT(MrCoovetAbility, (EnemyAbility), (BirdBullet))

/// Turns a few plain tiles into plates, even where the board would protect them.
class SandkhanAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    int ObstaclesToSpawn = 1;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(SandkhanAbility, (EnemyAbility), (ObstaclesToSpawn, AttackBullet))

/// Fogs cells away from the board's sides that have no fog yet.
class PerfuminaAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    /// Read by nothing.
    TileType TargetType = TileType::Empty;
    int MinimumTargets = 2;
    /// Exclusive.
    int MaximumTargets = 4;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(PerfuminaAbility, (EnemyAbility),
                      (TargetType, MinimumTargets, MaximumTargets, AttackBullet))

/// Jails a whole column, with red and blue projectiles in turn.
class PatrolexAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    VFXGroup AttackVFX;
    TemplateRef RedBullet;
    TemplateRef BlueBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &RedBullet;
    }
};
BOOST_DESCRIBE_STRUCT(PatrolexAbility, (EnemyAbility), (AttackVFX, RedBullet, BlueBullet))

/// Turns plain tiles of the outermost columns on both sides into multipliers.
class GravolithRematchAbility final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

    int MinimumTargetsPerSide = 1;
    /// Exclusive.
    int MaximumTargetsPerSide = 3;
    TemplateRef AttackBullet;

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(GravolithRematchAbility, (EnemyAbility),
                      (MinimumTargetsPerSide, MaximumTargetsPerSide, AttackBullet))

} // namespace varelon
