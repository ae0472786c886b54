#pragma once

#include "board/phases/grid_phase.h"
#include "core/math/int2.h"
#include "platform/engine/component.h"

#include <memory>
#include <vector>

namespace varelon {

class EnemyAbility;
class EnemyGoal;
class IEnemyTurnDisplay;

/// Plays the enemy's ability on the live board. When the enemy acts, it waits for the enemy-ability phase
/// and a quiet board, locks the input, activates the ability, waits for its attack to play out, reports the
/// action complete with the cells it aimed at, opens the input and closes the phase. Every enemy-ability
/// phase in which the enemy has nothing to do is closed at once.
///
/// The end of the board stops an action that is under way. An enemy without an ability completes its action
/// without doing anything.
class EnemyAbilityLoader final : public Component {
public:
    /// The HUD gives its turn display, from which projectiles start, and the display's spawn point.
    void SetTurnDisplay(Handle<IEnemyTurnDisplay> display);
    void SetVfxPosition(Vec3 position) {
        VfxPosition = position;
    }

    bool IsActing() const {
        return enemyAbilitySequence.IsRunning();
    }

    /// Where projectiles start when there is no turn display.
    Vec3 VfxPosition{};

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnEnemyInitialized(const Handle<EnemyGoal>& goal);
    void OnEnemyAction();
    void OnGridPhaseUpdated(const GridPhase& phase);
    void OnBoardComplete();
    void ClosePhase();

    Sequence UseAbility();

    std::shared_ptr<EnemyAbility> enemyAbility;
    Handle<IEnemyTurnDisplay> turnDisplay;
    bool enemyInitialized = false;
    bool waitingForGridAnimationComplete = false;
    bool waitingForPlayfieldAnimation = false;
    bool waitingForGridPhase = true;
    bool waitingForPlayfield = true;
    /// An action holds the board's input lock.
    bool inputLocked = false;
    SequenceHandle enemyAbilitySequence;
};

} // namespace varelon
