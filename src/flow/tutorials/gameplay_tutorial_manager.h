#pragma once

#include "board/phases/grid_phase.h"
#include "platform/engine/component.h"

namespace varelon {

/// Owns the turn's tutorial phase: when it comes, it shows the board tutorial that is due, and then hands the
/// phase back. No level has a tutorial yet, so the phase passes at once.
class GameplayTutorialManager final : public Component {
private:
    void Start() override;
    void OnDestroy() override;
    Sequence CheckTutorial();

    SequenceHandle checking;
};

/// Hands back, at once, the turn's phases of the enemy and the charm, and says that the level has no charm,
/// for as long as the battle's own owners of them are not part of the game.
class UncontestedBattlePhases final : public Component {
private:
    void Start() override;
    void OnDestroy() override;
};

} // namespace varelon
