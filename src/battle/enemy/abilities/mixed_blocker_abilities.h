#pragma once

#include "battle/abilities/special_ability.h"
#include "board_view/vfx/vfx_group.h"

#include <boost/describe/enum.hpp>

#include <vector>

// The enemies that lay more than one kind of blocker.

namespace varelon {

/// Draws one or two groups of plain tiles, and gives each group a kind of blocker from its list.
class InkmaulAbility final : public EnemyAbility {
public:
    enum class TargetTileType { Plate = 0, Jail = 1, Fog = 2, Multiplier = 3, Trash = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(TargetTileType, Plate, Jail, Fog, Multiplier, Trash)

    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;
    /// Lets the board resolve what a hit changed.
    void OnBulletHit();

    std::vector<TargetTileType> PossibleTypes;
    /// Exclusive: the groups are 1 to `MaxTypes` − 1.
    int MaxTypes = 3;
    /// Exclusive: a group holds 1 to `MaxCountPerType` − 1 tiles.
    int MaxCountPerType = 3;
    VFXGroup AttackVFX;
    TemplateRef AttackBullet;

private:
    void Hit(TargetTileType kind, Int2 cell);

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(InkmaulAbility, (EnemyAbility),
                      (PossibleTypes, MaxTypes, MaxCountPerType, AttackVFX, AttackBullet))

/// Turns every blocker on the board into the next kind of its cycle, plate, jail, multiplier; on a board
/// without blockers it makes up to five of them. The kind it is at stays on the asset from level to level.
class SilentoAbility final : public EnemyAbility {
public:
    enum class BlockerType { Plate = 0, Jail = 1, Multiplier = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(BlockerType, Plate, Jail, Multiplier)

    void Activate(std::vector<Int2>& tilePositions) override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;
    /// Its kind moves on with each use, so each simulated run cycles a copy of its own.
    std::shared_ptr<SpecialAbility> CopyForSimulation() const override;

    BlockerType blockerType = BlockerType::Plate;
    /// During an activation that found no blockers to convert.
    bool spawn = false;
    TemplateRef AttackBullet;

private:
    void Advance();

protected:
    const TemplateRef* DurationBullet() const override {
        return &AttackBullet;
    }
};
BOOST_DESCRIBE_STRUCT(SilentoAbility, (EnemyAbility), (blockerType, AttackBullet))

} // namespace varelon
