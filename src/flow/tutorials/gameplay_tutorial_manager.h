#pragma once

#include "board/phases/grid_phase.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>

namespace varelon {

class IMapHandler;
class PuzzleBoard;
class TutorialDisplay;

/// Owns the turn's tutorial phase in a level. A level that names its own tutorial shows it the first time
/// it is played, once the board is ready for it and at rest, and the phase goes on 0.2 s after the board
/// settles again. With no tutorial due, the phase passes at once.
class GameplayTutorialManager final : public Component {
public:
    GameplayTutorialManager(TutorialDisplay* tutorialDisplay, IMapHandler* mapHandler);

private:
    void Start() override;
    void OnDestroy() override;
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnGridPhaseUpdated(const GridPhase& phase);
    Sequence TriggerTutorial(std::string tutorialID);
    Sequence CheckTutorial();

    TutorialDisplay* tutorialDisplay;
    IMapHandler* mapHandler;
    std::shared_ptr<PuzzleBoard> puzzleBoard;
    bool waitingForGridAnimation = false;
    bool waitingForGridPhase = true;
    SequenceHandle triggeringTutorial;
};

} // namespace varelon
