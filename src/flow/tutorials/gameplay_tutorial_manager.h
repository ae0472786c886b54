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

} // namespace varelon
