#pragma once

#include "board/phases/grid_phase.h"
#include "platform/engine/component.h"

#include <memory>

namespace varelon {

class PuzzleBoard;

/// Keeps the turn's phase and moves the cycle on: whenever a phase is reported completed, it announces the
/// next. A level starts at `Initialize`, which it completes itself once the enemy (in a battle), the art
/// theme and the stage have reported after `BoardStarted`. `LevelEnded` is never left.
class GridPhaseManager final : public Component {
public:
    const GridPhase& CurrentState() const {
        return currentState;
    }

private:
    void Start() override;
    void OnDestroy() override;

    void OnGridPhaseUpdated(const GridPhase& phase);
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnArtThemeChanged();
    void OnEnemyInitialized();
    void SetPlayfieldReady(bool ready);
    Sequence WaitForStart();

    GridPhase currentState;
    bool waitingForEnemy = true;
    bool waitingForArtTheme = true;
    bool waitingForPlayfield = true;
};

} // namespace varelon
