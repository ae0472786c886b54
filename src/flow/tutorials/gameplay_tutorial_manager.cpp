#include "flow/tutorials/gameplay_tutorial_manager.h"

#include "backend/caches/record_handlers.h"
#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "ui/tutorials/tutorial_display.h"

namespace varelon {

GameplayTutorialManager::GameplayTutorialManager(TutorialDisplay* tutorialDisplay, IMapHandler* mapHandler)
    : tutorialDisplay(tutorialDisplay), mapHandler(mapHandler) {}

void GameplayTutorialManager::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &GameplayTutorialManager::OnBoardStarted);
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this,
                                                            &GameplayTutorialManager::OnGridPhaseUpdated);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this,
                                                              [this] { waitingForGridAnimation = true; });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { waitingForGridAnimation = false; });
}

void GameplayTutorialManager::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
}

void GameplayTutorialManager::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    puzzleBoard = board;
    if (!board || !tutorialDisplay) return;
    const std::string& tutorial = board->GameplayTutorial;
    // A level that was won once does not teach again.
    const bool neverWon = !mapHandler || mapHandler->GetStatusForLevel(board->ObjectID()).score == 0;
    if (!tutorial.empty() && neverWon) RestartSequence(triggeringTutorial, TriggerTutorial(tutorial));
}

void GameplayTutorialManager::OnGridPhaseUpdated(const GridPhase& phase) {
    if (phase.Type != GridPhaseType::CheckTutorial) {
        waitingForGridPhase = true;
        return;
    }
    waitingForGridPhase = false;
    if (phase.IsCompleted || triggeringTutorial.IsRunning()) return;
    triggeringTutorial = StartSequence(CheckTutorial());
}

Sequence GameplayTutorialManager::TriggerTutorial(std::string tutorialID) {
    co_await Until([this] { return !waitingForGridPhase; });
    co_await Until([this] { return tutorialDisplay->IsReadyForGridTutorials(); });
    co_await Until([this] { return !waitingForGridAnimation; });
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::move(tutorialID));
    co_await Seconds(0.2);
    co_await Until([this] { return !waitingForGridAnimation; });
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, true});
}

Sequence GameplayTutorialManager::CheckTutorial() {
    // The turn goes on in the next frame, as it would after a tutorial.
    co_await NextFrame();
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, true});
}

} // namespace varelon
