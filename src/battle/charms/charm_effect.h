#pragma once

#include "battle/abilities/special_ability.h"
#include "battle/charms/player_ability_tracker.h"
#include "board/level/puzzle_board.h"
#include "board/tiles/puzzle_tile.h"
#include "board_view/vfx/vfx_group.h"
#include "platform/engine/templates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class CharmEffectLoader;

/// What a charm does when it fires, at one of its levels: one asset per level. When the charm is full, the
/// charm runtime asks the effect to choose its targets (`Activate`, which announces them with
/// `CharmEffectActivated`), flies projectiles to them, and then asks it to change the board (`ApplyEffects`).
///
/// Targets are chosen on snapshots, through an `IPlayerAbilityTracker`, so the simulator makes the same
/// choice. A family of effects overrides the operations below and shares the predicates that follow them.
class CharmEffect : public SpecialAbility {
public:
    using SpecialAbility::Activate;

    /// Chooses and announces the targets. Here it only logs; each family overrides it, most of them with
    /// `AnnounceTargets`.
    virtual void Activate(CharmEffectLoader& loader);
    /// Not used by any family.
    virtual void ApplyEffect(PuzzleGrid& grid, IPuzzleTile& tile);
    /// Changes the live board for the tiles that were announced. Here it does nothing.
    virtual void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles);
    /// Here none.
    virtual std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker);
    /// Whether the effect may turn this cell into something else: here, an alive plain tile.
    virtual bool CanBeTransformed(const TilePos& tile) const;

    std::uint16_t GetChargeRequired() const {
        return RequiredFill;
    }

    std::vector<std::string> GetRequiredCharms() const {
        return {RequiredCharm};
    }

    void GetVFXForCharm(VFXGroup& muzzleFlash, TemplateRef& projectile) const {
        muzzleFlash = VFXMuzzleFlash;
        projectile = VFXProjectile;
    }

    // ---- What every family may use to choose its targets. A predicate takes its snapshots when it is made.

    static bool HasObjective(PuzzleObjective objective, const PuzzleData& data);
    /// A valid cell that is jailed (the jail itself, not a lockbox), or an obstacle that is no drop item.
    static bool IsObstacleOrJail(const TilePos& tile);
    /// The hits it takes: an obstacle's layers, a jail's or lockbox's, and its cell's glaze or fog.
    static int GetHealth(const TilePos& tile);
    static bool IsPotentialMatchTile(const TilePos& tile, const std::vector<TilePosMatch>& hints);
    /// What a cell of `sourceType` becomes when the effect wants `targetType`: a special is upgraded one
    /// step (a line to a box, a box to a colour clear, a colour clear to a transform) instead of replaced.
    static TileType GetTransformTargetType(TileType sourceType, TileType targetType);

    /// The cells that serve the level's objective; none on a score or battle level.
    TilePosPredicate IsObjectiveTarget(TileType spawnType, PuzzleObjective objective,
                                       IPlayerAbilityTracker& tracker) const;
    /// The cells where a special of `spawnType` would strike a cell of the objective.
    TilePosPredicate IsSpecialSpawnObjectiveTarget(TileType spawnType, PuzzleObjective objective,
                                                   IPlayerAbilityTracker& tracker) const;
    TilePosPredicate CanBeColumnClear(IPlayerAbilityTracker& tracker, const TilePosPredicate& isTarget) const;
    TilePosPredicate CanBeRowClear(IPlayerAbilityTracker& tracker, const TilePosPredicate& isTarget) const;
    TilePosPredicate CanBeCrossClear(IPlayerAbilityTracker& tracker, const TilePosPredicate& isTarget) const;
    TilePosPredicate CanBeBoxClear(IPlayerAbilityTracker& tracker, const TilePosPredicate& isTarget) const;
    /// Cells from which a colour clear could be swapped at once with a neighbour of an objective's colour.
    TilePosPredicate CanBeColorClear(IPlayerAbilityTracker& tracker, const TilePosPredicate& isTarget) const;
    /// Cells that the effect may transform next to a special that can be swapped with them.
    TilePosPredicate CanBeDoubleSpecial(IPlayerAbilityTracker& tracker) const;
    /// Valid cells, no drop items themselves, in a column that holds a drop item in another row. Without
    /// `itemTiles` the drop items are looked up.
    static TilePosPredicate IsAboveOrBelowDropItem(IPlayerAbilityTracker& tracker,
                                                   std::optional<std::vector<TilePos>> itemTiles);
    /// The same, below a drop item of their column.
    static TilePosPredicate IsBelowDropItem(IPlayerAbilityTracker& tracker,
                                            std::optional<std::vector<TilePos>> itemTiles);

    /// A designer's note.
    std::string Description;
    /// The charm that it belongs to.
    std::string RequiredCharm;
    /// The charge needed before the charm fires.
    std::uint16_t RequiredFill = 1;
    /// The firing waits for the player to touch a cell before it chooses its targets.
    bool RequiresPlayerInput = false;
    /// Played at the charm when it fires.
    VFXGroup VFXMuzzleFlash;
    /// A `VFXPath` that flies from the charm to each target; its flight is the wait before the change.
    TemplateRef VFXProjectile;

protected:
    /// How most families announce: their targets, as live tiles, on `CharmEffectActivated` with the next
    /// flush. An empty choice is announced all the same, so that the firing ends. Returns how many were
    /// announced.
    std::size_t AnnounceTargets(CharmEffectLoader& loader);
};
BOOST_DESCRIBE_STRUCT(CharmEffect, (SpecialAbility),
                      (Description, RequiredCharm, RequiredFill, RequiresPlayerInput, VFXMuzzleFlash,
                       VFXProjectile))

} // namespace varelon
