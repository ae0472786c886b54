#pragma once

#include "board/phases/grid_phase.h"
#include "flow/tutorials/organic_tutorial_manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class DialogDisplay;
class IMapHandler;
class PuzzleBoard;

/// Owns the turn's tutorial phase in a level. A level that names its own tutorial shows it the first time
/// it is played; otherwise, while enough turns are left, the board tutorial due during play is led in by its
/// start dialog. Either waits until the board is ready for a tutorial and at rest, and the turn goes on
/// 0.2 s later, once the board has settled again, whether or not a tutorial was due.
class GameplayTutorialManager final : public OrganicTutorialManager {
public:
    /// Tutorials of their own accord need more turns left than this.
    static constexpr std::uint32_t kOrganicTutorialCutoff = 15;

    GameplayTutorialManager(TutorialDisplay* tutorialDisplay, AssetLoader<TutorialMoments>* momentsLoader,
                            DialogDisplay* dialogDisplay, IMapHandler* mapHandler);

    /// Whether a tutorial may come of its own accord now: not in a listed level, a boss battle, while a
    /// dialog shows or while another tutorial runs, and only while more than the cutoff's turns are left.
    bool CanTriggerOrganicGridTutorial() const;

    /// Levels in which no tutorial comes of its own accord.
    std::vector<std::string> NonTutorialLevels;

private:
    void Start() override;
    void OnDestroy() override;
    void TakeMoments(const TutorialMoments& moments) override;
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnGridPhaseUpdated(const GridPhase& phase);
    /// With an id, asks for that tutorial; without, for the one due during play, if any.
    Sequence TriggerTutorial(std::string tutorialID);
    void TriggerOrganicTutorial();

    DialogDisplay* dialogDisplay;
    IMapHandler* mapHandler;
    std::shared_ptr<PuzzleBoard> puzzleBoard;
    std::uint32_t turnsLeft = 0;
    bool waitingForGridAnimation = false;
    bool waitingForGridPhase = true;
    SequenceHandle triggeringTutorial;
};

} // namespace varelon
