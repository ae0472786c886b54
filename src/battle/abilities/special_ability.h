#pragma once

#include "content/audio/sound_group.h"
#include "core/collections/list_utils.h"
#include "core/math/int2.h"
#include "platform/engine/bundles/asset.h"
#include "platform/engine/templates.h"
#include "platform/library/handle.h"
#include "platform/library/random.h"
#include "simulator/simulated_tile.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class PuzzleBoard;
class PuzzleGrid;
class SimulationJewelTracker;

/// A power over the board: an enemy's ability, the hero's, or a charm's effect. Each has a live form, which
/// works on the running board, and a simulated twin on the simulator's plain values. The live game calls only
/// the first, the simulator only the twins.
class ISpecialAbility {
public:
    virtual ~ISpecialAbility() = default;

    /// Binds it to the board of the level that starts.
    virtual void Initialize(PuzzleGrid& puzzleGrid) = 0;
    /// Acts on the live board now, and lists the cells that it aims at.
    virtual void Activate(std::vector<Int2>& tilePositions) = 0;
    /// Lets go of the board at the end of the level.
    virtual void Cleanup() = 0;
    /// Changes a simulated board in place.
    virtual void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) = 0;
    /// A charm's twin: the simulated cells that its effect would break; none for nothing to break.
    virtual void Simulate(SimulationJewelTracker& jewelTracker,
                          std::optional<std::vector<SimulatedTile>>& tilesToBreak) = 0;
};

/// The base of every power but the boosters: an authored data asset that is also the live object during a
/// level, so what its fields are set to at run time lasts as long as the asset stays loaded.
class SpecialAbility : public Asset, public ISpecialAbility {
public:
    void Initialize(PuzzleGrid& grid) override;
    /// Starts with an empty list; every kind of power calls this first, then adds its cells.
    void Activate(std::vector<Int2>& tilePositions) override;
    void Cleanup() override;
    void Simulate(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    /// A copy for one simulated run, for a power whose twin keeps state of its own between uses, so that runs
    /// side by side share nothing; none for a power whose twin changes nothing of itself.
    virtual std::shared_ptr<SpecialAbility> CopyForSimulation() const {
        return nullptr;
    }

    /// The board while a level is bound; none otherwise.
    PuzzleGrid* Grid() const {
        return puzzleGrid.Get();
    }

    /// From `Activate` until the power reports its action complete.
    bool ActionActive = false;
    /// Played by the board with every change that the power asks of it.
    SoundGroup activationSound;

protected:
    virtual void ActionComplete();

    Handle<PuzzleGrid> puzzleGrid;
};
BOOST_DESCRIBE_STRUCT(SpecialAbility, (Asset), (activationSound))

/// The HUD's enemy turn counter, as far as the enemy's abilities need it: where their projectiles start.
class IEnemyTurnDisplay : public Owner {
public:
    /// In the world; none while the display has no spawn point.
    virtual std::optional<Vec3> ProjectileSpawnPoint() const = 0;
};

/// The base of the enemies' abilities. An ability shows its attack with projectiles from the enemy's turn
/// counter to its targets, and changes the board when the first of them hits. It lets go of the board by
/// itself when the board completes.
class EnemyAbility : public SpecialAbility {
public:
    void Initialize(PuzzleGrid& grid) override;
    void Cleanup() override;

    /// Seconds from `Activate` until the attack has played out: the runtime waits this long, also after an
    /// attack that found nothing to strike. An ability with a projectile takes its projectile's effect time,
    /// whether it fired or not; one without, or with no board bound, takes 1 s.
    virtual float EffectDuration() const;

    void SetTurnDisplay(Handle<IEnemyTurnDisplay> display) {
        turnDisplay = std::move(display);
    }

    void SetEnemyPosition(Vec3 position) {
        enemyPosition = position;
    }

    /// The turn display's spawn point when there is one, else the enemy's position.
    Vec3 ProjectileStart() const;

protected:
    virtual void BoardComplete(const std::shared_ptr<PuzzleBoard>& board);

    /// Shows the attack on one cell as every ability does: a projectile of `bullet` from `start` less half a
    /// cell to the cell, turned at random. With `onHit` the projectile carries the board change, which runs
    /// when it strikes; when one hit changes several cells, only the first projectile carries it. Nothing
    /// is fired while no board is bound.
    void FireProjectile(const TemplateRef& bullet, Vec3 start, Int2 target, std::function<void()> onHit = {});
    /// The same, with the projectile turned to face along its flight: by the angle between its direction and
    /// the −x axis, 0 to 180 degrees.
    void FireFacingProjectile(const TemplateRef& bullet, Vec3 start, Int2 target,
                              std::function<void()> onHit);
    /// A projectile of `bullet` from one point to another as they are, carrying no hit: effects that fly from
    /// a cell to the enemy, or from cell to cell.
    void FirePath(const TemplateRef& bullet, Vec3 from, Vec3 to);

    /// The projectile whose effect time is the attack's; none for an ability that fires none.
    virtual const TemplateRef* DurationBullet() const {
        return nullptr;
    }

    /// What a projectile's hit names as its owner: the hits still on their way are dropped at the clean-up,
    /// so none lands on the board of a level that has ended.
    Owner& Hits() {
        return *hits;
    }

    Handle<IEnemyTurnDisplay> turnDisplay;
    Vec3 enemyPosition{};

private:
    void Launch(const TemplateRef& bullet, Vec3 from, Vec3 to, std::function<void()> onHit,
                bool facing = false);

    std::unique_ptr<Owner> hits = std::make_unique<Owner>();
};
BOOST_DESCRIBE_STRUCT(EnemyAbility, (SpecialAbility), ())

/// What the simulated twins draw from. A simulated run lends its enemy a generator seeded from the run's seed
/// while the enemy acts, so that a run repeats and runs on other threads draw apart; a twin called outside a
/// run draws from a generator of its own thread, seeded from the clock.
namespace TwinRandom {

Random& Get();

/// Lends a generator to the twins of this thread, and to the list picks they make, until it goes out of
/// scope.
using Scope = ListUtils::LendGenerator;

/// A uniform element; none from an empty list.
template <class List>
auto Pick(const List& list) -> std::optional<typename List::value_type> {
    if (list.empty()) return std::nullopt;
    return list[static_cast<std::size_t>(Get().Next(static_cast<int>(list.size())))];
}

/// In place: each index from the first swaps with a uniform index from it to the end.
template <class List>
void Shuffle(List& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int k = Get().Range(i, n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(k)]);
    }
}

} // namespace TwinRandom

} // namespace varelon
