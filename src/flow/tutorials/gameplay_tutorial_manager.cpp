#include "flow/tutorials/gameplay_tutorial_manager.h"

#include "core/messages/message_center.h"

namespace varelon {

void GameplayTutorialManager::Start() {
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, [this](const GridPhase& phase) {
        if (phase.Type != GridPhaseType::CheckTutorial || phase.IsCompleted || checking.IsRunning()) return;
        checking = StartSequence(CheckTutorial());
    });
}

void GameplayTutorialManager::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
}

Sequence GameplayTutorialManager::CheckTutorial() {
    // The turn goes on in the next frame, as it would after a tutorial.
    co_await NextFrame();
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, true});
}

} // namespace varelon
