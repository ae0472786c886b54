/*
 * Chooses the moment for a tutorial during a level and reports when the tutorial phase is over.
 * Messages about the board, grid phases, animations and turns keep the state that
 * `TriggerTutorial` waits on. That sequence starts either with a new board that names its own
 * tutorial, or with a `CheckTutorial` phase, where an organic one may be picked. Both ways end by
 * announcing the phase as completed, whether or not anything was shown.
 */
#include "flow/tutorials/gameplay_tutorial_manager.h"

#include "backend/caches/record_handlers.h"
#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/board_tutorials.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_event.h"
#include "ui/tutorials/tutorial_moments.h"

#include <algorithm>
#include <iterator>

namespace varelon {

GameplayTutorialManager::GameplayTutorialManager(TutorialDisplay* tutorialDisplay,
                                                 AssetLoader<TutorialMoments>* momentsLoader,
                                                 DialogDisplay* dialogDisplay, IMapHandler* mapHandler)
    : OrganicTutorialManager(tutorialDisplay, momentsLoader),
      dialogDisplay(dialogDisplay),
      mapHandler(mapHandler) {}

void GameplayTutorialManager::TakeMoments(const TutorialMoments& moments) {
    // Appends, so the lists of several calls add up. A level listed twice does no harm, since the
    // list is only searched.
    std::ranges::copy(moments.Object().NonTutorialLevels, std::back_inserter(NonTutorialLevels));
}

void GameplayTutorialManager::Start() {
    OrganicTutorialManager::Start();
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &GameplayTutorialManager::OnBoardStarted);
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this,
                                                            &GameplayTutorialManager::OnGridPhaseUpdated);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this,
                                                              [this] { waitingForGridAnimation = true; });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { waitingForGridAnimation = false; });
    MessageCenter::AddListener<MessageID::TurnsChanged>(*this,
                                                        [this](std::uint32_t turns) { turnsLeft = turns; });
}

void GameplayTutorialManager::OnDestroy() {
    OrganicTutorialManager::OnDestroy();
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::TurnsChanged>(*this);
}

void GameplayTutorialManager::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    puzzleBoard = board;
    // A new board begins its turns afresh: the last board's tutorial turn would report a phase of this one.
    triggeringTutorial.Stop();
    if (!board) return;
    const std::string& tutorial = board->GameplayTutorial;
    // A level that was won once does not teach again.
    const bool neverWon = !mapHandler || mapHandler->GetStatusForLevel(board->ObjectID()).score == 0;
    // Without a map handler no win can be looked up, and the level's tutorial is shown.
    if (!tutorial.empty() && neverWon) RestartSequence(triggeringTutorial, TriggerTutorial(tutorial));
}

void GameplayTutorialManager::OnGridPhaseUpdated(const GridPhase& phase) {
    // Any other phase makes a waiting sequence wait on; `CheckTutorial` releases it.
    if (phase.Type != GridPhaseType::CheckTutorial) {
        waitingForGridPhase = true;
        return;
    }
    waitingForGridPhase = false;
    // The completed form is also what `TriggerTutorial` sends at its end, and starting on it would
    // loop without end. A sequence already running reports this phase itself, so a second one
    // would report it twice.
    if (phase.IsCompleted || triggeringTutorial.IsRunning()) return;
    triggeringTutorial = StartSequence(TriggerTutorial({}));
}

bool GameplayTutorialManager::CanTriggerOrganicGridTutorial() const {
    if (puzzleBoard &&
        std::ranges::find(NonTutorialLevels, puzzleBoard->ObjectID()) != NonTutorialLevels.end())
        return false;
    if (dialogDisplay && dialogDisplay->IsActive()) return false;
    // One lesson at a time: a new one would cut off the one that runs, such as a special still to be used.
    if (tutorialDisplay && tutorialDisplay->HasActiveTutorial()) return false;
    if (puzzleBoard && puzzleBoard->IsBossBattle()) return false;
    // Exactly `kOrganicTutorialCutoff` turns left is already too few for an organic lesson.
    return turnsLeft > kOrganicTutorialCutoff;
}

// An empty id asks for an organic tutorial, which must pass `CanTriggerOrganicGridTutorial`; a
// named one is shown without those tests. The id is taken by value because the sequence outlives
// the call that started it.
Sequence GameplayTutorialManager::TriggerTutorial(std::string tutorialID) {
    co_await Until([this] { return !waitingForGridPhase; });
    co_await Until([this] { return !tutorialDisplay || tutorialDisplay->IsReadyForGridTutorials(); });
    co_await Until([this] { return !waitingForGridAnimation; });
    if (!tutorialID.empty()) {
        MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::move(tutorialID));
    } else if (CanTriggerOrganicGridTutorial()) {
        TriggerOrganicTutorial();
    }
    co_await Seconds(0.2);
    // A grid animation that began during the short pause above is waited out too, so the phase is
    // not reported as completed while the grid still moves.
    co_await Until([this] { return !waitingForGridAnimation; });
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, true});
}

void GameplayTutorialManager::TriggerOrganicTutorial() {
    std::string tutorialID;
    const std::shared_ptr<TutorialEvent> tutorial =
        GetTutorialForMoment(TutorialTriggerType::Gameplay, tutorialID);
    // The dialog's lines ask for the tutorial itself. A tutorial of another kind has no dialog to lead in
    // with, and is passed over: the turn goes on all the same.
    const auto* organic = dynamic_cast<const OrganicLevelTutorial*>(tutorial.get());
    if (organic && !organic->StartDialog.empty()) {
        MessageCenter::QueueMessage<MessageID::ShowDialog>(std::string(organic->StartDialog));
    }
}

} // namespace varelon
